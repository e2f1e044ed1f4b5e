/*
 * Interprets the raw bytes of a dBase table for its readers. CheckedHeader comes first and yields
 * a header whose record length is not 0. ReadDescriptors and LayFields then turn the descriptors
 * into spans cut to the record, and ServedRecordCount limits the declared count to the records
 * present. FillRecord copies through the spans without a bounds check of its own, so the spans and
 * the record length given to it must belong to the same header.
 */
#include "database/dbf_layout.h"

#include <algorithm>
#include <cstring>

#include "platform/random_access_file.h"

namespace dbf {

namespace {

// The low byte comes first: bytes 0x41 0x01 give 0x0141 = 321. The casts to unsigned char keep a
// byte of 0x80 or more from turning negative.
std::uint16_t ReadU16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                    (static_cast<unsigned char>(p[1]) << 8));
}

// First bytes of the dBase and FoxPro table versions.
bool IsKnownVersion(unsigned char version) {
  static constexpr unsigned char kVersions[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63,
                                                0x7B, 0x83, 0x8B, 0x8E, 0xB3, 0xCB, 0xE5, 0xF5, 0xFB};
  return std::find(std::begin(kVersions), std::end(kVersions), version) != std::end(kVersions);
}

// A table of a version not listed above is taken when its layout bears it out: whole
// descriptors up to the 0x0D marker within the header length, and a record length of the
// deletion flag and the fields' lengths.
bool IsConsistentLayout(std::string_view fileBytes, const HeaderBytes& header) {
  const std::size_t end = std::min<std::size_t>(fileBytes.size(), HeaderLengthOf(header));
  // Starts at 1 for the deletion flag, so fields of 10 and 5 bytes need a declared record length
  // of 16.
  std::uint32_t recordLength = 1;
  for (std::size_t at = kHeaderSize; at < end; at += kDescriptorSize) {
    if (fileBytes[at] == kDescriptorEnd) return recordLength == RecordLengthOf(header);
    // A descriptor cut off before the marker fails the test; this also keeps the read of byte 16
    // inside the data.
    if (at + kDescriptorSize > end) return false;
    recordLength += static_cast<unsigned char>(fileBytes[at + 16]);
  }
  return false;
}

}  // namespace

std::int32_t RecordCountOf(const HeaderBytes& header) {
  std::uint32_t v = 0;
  // Goes from byte 7 down to byte 4, so the bytes 2C 01 00 00 give 0x012C = 300.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(header[4 + i]);
  return static_cast<std::int32_t>(v);
}

void SetRecordCount(HeaderBytes& header, std::int32_t count) {
  const auto v = static_cast<std::uint32_t>(count);
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint16_t HeaderLengthOf(const HeaderBytes& header) { return ReadU16(header.data() + 8); }

std::uint16_t RecordLengthOf(const HeaderBytes& header) { return ReadU16(header.data() + 10); }

HeaderBytes CheckedHeader(std::string_view fileBytes, const std::string& fileName) {
  const std::string notATable = "\"" + fileName + "\" is not a dBase table";
  HeaderBytes header{};
  if (fileBytes.size() < kHeaderSize) throw EDBaseFormatError(notATable);
  std::memcpy(header.data(), fileBytes.data(), kHeaderSize);
  // A known version byte is enough by itself; the layout decides only for the others.
  if (!IsKnownVersion(static_cast<unsigned char>(header[0])) && !IsConsistentLayout(fileBytes, header))
    throw EDBaseFormatError(notATable);
  // TDbfScan divides by the record length, so 0 must be refused here.
  if (RecordLengthOf(header) == 0) throw EDBaseFormatError(notATable + ": its record length is 0");
  return header;
}

int ReadDescriptors(std::string_view fileBytes, std::uint16_t headerLength, DescriptorArray& fields) {
  const std::size_t end = std::min<std::size_t>(fileBytes.size(), headerLength);
  int count = 0;
  for (std::size_t at = kHeaderSize; count < kMaxFields && at + kDescriptorSize <= end; at += kDescriptorSize) {
    if (fileBytes[at] == kDescriptorEnd) break;
    // Raised before the copy, so the first descriptor goes into slot 1 and slot 0 stays unused.
    ++count;
    std::memcpy(fields[count].data(), fileBytes.data() + at, kDescriptorSize);
  }
  return count;
}

TableHead ReadTableHead(const files::RandomAccessFile& file, const std::string& fileName) {
  // The whole header area: a table of an unlisted version is judged by its descriptors.
  const std::string area = file.ReadAt(0, kMaxHeaderLength);
  TableHead head;
  head.Header = CheckedHeader(area, fileName);
  head.FieldCount = ReadDescriptors(area, HeaderLengthOf(head.Header), head.Fields);
  return head;
}

FieldSpanArray LayFields(const DescriptorArray& fields, int count, std::uint16_t recordLength) {
  FieldSpanArray spans{};
  std::uint32_t offset = 1;
  for (int k = 1; k <= count; ++k) {
    const std::uint32_t length = static_cast<unsigned char>(fields[k][16]);
    // The offset grows by the full length while the span is clamped. With a record length of 16
    // and fields of 10 and 8 bytes, the second field starts at 11 and stops at 16, which leaves it
    // 5 bytes; a third would start at 16 with length 0.
    const std::uint32_t start = std::min<std::uint32_t>(offset, recordLength);
    const std::uint32_t stop = std::min<std::uint32_t>(offset + length, recordLength);
    spans[k] = FieldSpan{start, stop - start};
    offset += length;
  }
  return spans;
}

std::int32_t ServedRecordCount(const HeaderBytes& header, std::uint64_t fileSize) {
  const std::int32_t declared = RecordCountOf(header);
  const std::uint16_t headerLength = HeaderLengthOf(header);
  const std::uint16_t recordLength = RecordLengthOf(header);
  // A file no longer than its header is turned away before the unsigned subtraction below, which
  // would otherwise wrap around.
  if (declared <= 0 || recordLength == 0 || fileSize <= headerLength) return 0;
  // The division drops an incomplete last record: 150 bytes with a header of 97 and records of 20
  // give 53 / 20 = 2.
  const std::uint64_t present = (fileSize - headerLength) / recordLength;
  return static_cast<std::int32_t>(std::min<std::uint64_t>(present, static_cast<std::uint64_t>(declared)));
}

std::string DescriptorName(const Descriptor& descriptor) {
  std::size_t begin = 0, end = 11;
  while (begin < end && static_cast<unsigned char>(descriptor[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(descriptor[end - 1]) <= ' ') --end;
  return std::string(descriptor.data() + begin, end - begin);
}

void SplitRecord(std::string_view record, const FieldSpanArray& spans, int count, std::string* values) {
  for (int k = 1; k <= count; ++k) {
    // The start is limited because substr throws when it lies past the end; an empty record turns
    // it into 0.
    const std::size_t start = std::min<std::size_t>(spans[k].Offset, record.size());
    values[k].assign(record.substr(start, spans[k].Length));
  }
}

void FillRecord(std::string& record, std::uint16_t recordLength, const std::string* values,
                const FieldSpanArray& spans, int count) {
  // Filling with blanks first does the padding: "AB" in a field of 5 bytes leaves three blanks
  // behind it.
  record.assign(recordLength, ' ');
  for (int k = 1; k <= count; ++k) {
    const std::string& value = values[k];
    std::memcpy(record.data() + spans[k].Offset, value.data(), std::min<std::size_t>(value.size(), spans[k].Length));
  }
}

}  // namespace dbf
