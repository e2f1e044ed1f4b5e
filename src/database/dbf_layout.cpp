/*
 * Interprets the raw bytes of a dBase table for the readers. CheckedHead first lets LayoutFault
 * compare header, descriptors and file size; ReadDescriptors and ServedRecordCount run only after
 * that, because they rely on the marker being present and on a record length above zero. LayFields
 * turns the descriptors into byte spans, which SplitRecord and FillRecord use in opposite
 * directions. Nothing is kept between calls.
 */
#include "database/dbf_layout.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/random_access_file.h"
#include "platform/text.h"

namespace dbf {

namespace {

// Low byte first. The casts stop a byte above 127 from being sign-extended: bytes C1 00 give 193.
std::uint16_t ReadU16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                    (static_cast<unsigned char>(p[1]) << 8));
}

// Why the header does not fit its descriptors or the file; empty when it does. The header
// length lies within the file, whole descriptors end in the 0x0D marker before the header
// length, and the record holds the deletion flag and the fields' bytes, nothing more.
std::string LayoutFault(std::string_view headArea, std::uint64_t fileSize, const HeaderBytes& header) {
  // Worked example: header length 97 holds descriptors at 32 and 64 and the marker at 96. Field
  // lengths 10 and 8 then require a record length of 1 + 10 + 8 = 19.
  const std::uint16_t headerLength = HeaderLengthOf(header);
  if (headerLength > fileSize)
    return "its header length " + std::to_string(headerLength) + " lies beyond the end of the file (" +
           std::to_string(fileSize) + " bytes)";
  const std::string noMarker =
      "its field descriptors do not end in the 0x0D marker within its header length " +
      std::to_string(headerLength);
  // Summed in 32 bits, so a total beyond 65535 cannot wrap round to match the 16-bit record
  // length.
  std::uint32_t recordLength = 1;
  std::size_t at = kHeaderSize;
  for (; at < headerLength && headArea[at] != kDescriptorEnd; at += kDescriptorSize) {
    // A descriptor must leave at least one byte before the header length for the marker, so one
    // that ends exactly there is refused.
    if (at + kDescriptorSize >= headerLength) return noMarker;
    recordLength += static_cast<unsigned char>(headArea[at + 16]);
  }
  // Reached with a header length of 32 or less, where the loop never runs.
  if (at >= headerLength) return noMarker;
  if (recordLength != RecordLengthOf(header))
    return "its record length is " + std::to_string(RecordLengthOf(header)) +
           " while its deletion flag and fields take " + std::to_string(recordLength);
  return {};
}

// Descriptors from the bytes that follow the header, up to the marker, 64 at most; the
// number stored in fields[1..].
int ReadDescriptors(std::string_view headArea, DescriptorArray& fields) {
  int count = 0;
  // Has no length check of its own: LayoutFault has already found the marker within headArea.
  for (std::size_t at = kHeaderSize; count < kMaxFields && headArea[at] != kDescriptorEnd;
       at += kDescriptorSize)
    std::memcpy(fields[++count].data(), headArea.data() + at, kDescriptorSize);
  return count;
}

// The records that lie wholly within a file of fileSize bytes, at most the header's count.
std::int32_t ServedRecordCount(const HeaderBytes& header, std::uint64_t fileSize) {
  // The subtraction cannot go below zero and the divisor is at least 1, both ensured by
  // LayoutFault. With header length 97, record length 19 and 199 bytes, 102 / 19 gives 5 whole
  // records; a header count of 8 is then cut to 5.
  const std::uint64_t present = (fileSize - HeaderLengthOf(header)) / RecordLengthOf(header);
  return static_cast<std::int32_t>(
      std::min<std::uint64_t>({present, RecordCountOf(header), std::numeric_limits<std::int32_t>::max()}));
}

}  // namespace

std::uint32_t RecordCountOf(const HeaderBytes& header) {
  std::uint32_t v = 0;
  // The lowest byte is stored first, so the loop starts at the highest: bytes 2C 01 00 00 from
  // position 4 give 300.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(header[4 + i]);
  return v;
}

void SetRecordCount(HeaderBytes& header, std::int32_t count) {
  const auto v = static_cast<std::uint32_t>(count);
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint16_t HeaderLengthOf(const HeaderBytes& header) { return ReadU16(header.data() + 8); }

std::uint16_t RecordLengthOf(const HeaderBytes& header) { return ReadU16(header.data() + 10); }

TableHead CheckedHead(std::string_view headArea, std::uint64_t fileSize, const std::string& fileName) {
  const std::string notATable = "\"" + fileName + "\" is not a dBase table";
  // Checked before the memcpy, which reads a full 32 bytes.
  if (headArea.size() < kHeaderSize) throw EDBaseFormatError(notATable);
  TableHead head;
  std::memcpy(head.Header.data(), headArea.data(), kHeaderSize);
  const std::string fault = LayoutFault(headArea, fileSize, head.Header);
  if (!fault.empty()) throw EDBaseFormatError(notATable + ": " + fault);
  head.FieldCount = ReadDescriptors(headArea, head.Fields);
  head.RecordCount = ServedRecordCount(head.Header, fileSize);
  return head;
}

TableHead ReadTableHead(const files::RandomAccessFile& file, const std::string& fileName) {
  // Asks for the longest header that 16 bits can express, so one read covers any header length.
  return CheckedHead(file.ReadAt(0, kMaxHeaderLength), file.Size(), fileName);
}

std::string MissingRecordsNote(const std::string& fileName, std::int32_t served, std::uint32_t counted) {
  if (served < 0 || static_cast<std::uint32_t>(served) >= counted) return {};
  return "Таблица "_w + fileName + " повреждена: записей "_w + std::to_string(served) + " из "_w +
         std::to_string(counted);
}

FieldSpanArray LayFields(const DescriptorArray& fields, int count) {
  FieldSpanArray spans{};
  // Offset 0 is the deletion flag. Lengths 10 and 8 give field 1 offset 1 and field 2 offset 11.
  std::uint32_t offset = 1;
  for (int k = 1; k <= count; ++k) {
    const std::uint32_t length = static_cast<unsigned char>(fields[k][16]);
    spans[k] = FieldSpan{offset, length};
    offset += length;
  }
  return spans;
}

std::string DescriptorName(const Descriptor& descriptor) {
  // Only the ends are trimmed. Comparing as unsigned keeps letters above code 127, which as signed
  // chars would be negative and count as blanks.
  std::size_t begin = 0, end = 11;
  while (begin < end && static_cast<unsigned char>(descriptor[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(descriptor[end - 1]) <= ' ') --end;
  return std::string(descriptor.data() + begin, end - begin);
}

void SplitRecord(std::string_view record, const FieldSpanArray& spans, int count, std::string* values) {
  for (int k = 1; k <= count; ++k) {
    // substr throws when the start lies past the end, so the start is limited to the record's size
    // and the field comes out empty.
    const std::size_t start = std::min<std::size_t>(spans[k].Offset, record.size());
    values[k].assign(record.substr(start, spans[k].Length));
  }
}

void FillRecord(std::string& record, std::uint16_t recordLength, const std::string* values,
                const FieldSpanArray& spans, int count) {
  // Starting from all blanks clears the previous contents and supplies the padding, so the copies
  // below need only the value's own bytes.
  record.assign(recordLength, ' ');
  for (int k = 1; k <= count; ++k) {
    const std::string& value = values[k];
    std::memcpy(record.data() + spans[k].Offset, value.data(),
                std::min<std::size_t>(value.size(), spans[k].Length));
  }
}

}  // namespace dbf
