// The parts of a dBase III table file that the readers interpret: the 32-byte header
// (record count, header length, record length), the field descriptors up to the 0x0D
// marker, and where each field lies in a record. Shared by the in-memory reader and the
// reader that works on the file.
//
// Malformed files are met safely: at most 64 descriptors are kept, the descriptor list
// also ends at the header length and at the end of the bytes, a field is cut where the
// record ends, and only the records that the file really holds are served.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {
class RandomAccessFile;
}

namespace dbf {

inline constexpr int kMaxFields = 64;
inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr char kDescriptorEnd = 0x0D;
inline constexpr std::size_t kMaxHeaderLength = 0xFFFF;  // the header length has 16 bits

using HeaderBytes = std::array<char, kHeaderSize>;
using Descriptor = std::array<char, kDescriptorSize>;
// Descriptors and values are numbered from 1, as the callers count fields.
using DescriptorArray = std::array<Descriptor, kMaxFields + 1>;

// Where a field's bytes lie within a record; length is cut at the record's end.
struct FieldSpan {
  std::uint32_t Offset = 0;
  std::uint32_t Length = 0;
};
using FieldSpanArray = std::array<FieldSpan, kMaxFields + 1>;

std::int32_t RecordCountOf(const HeaderBytes& header);
void SetRecordCount(HeaderBytes& header, std::int32_t count);
std::uint16_t HeaderLengthOf(const HeaderBytes& header);
std::uint16_t RecordLengthOf(const HeaderBytes& header);

// Raises EDBaseFormatError naming the file when the header is not that of a dBase table:
// fewer than 32 bytes, a record length of 0, or a version byte that no dBase or FoxPro
// version writes in a file whose descriptors and record length disagree. fileBytes holds
// the file from byte 0, up to its header length at least where the file is that long.
HeaderBytes CheckedHeader(std::string_view fileBytes, const std::string& fileName);

// Reads descriptors from the bytes that follow the header (fileBytes holds the file from
// byte 0). Stops at the 0x0D marker, after 64 descriptors, at the header length, or where
// a whole descriptor no longer fits. Returns the number stored in fields[1..].
int ReadDescriptors(std::string_view fileBytes, std::uint16_t headerLength, DescriptorArray& fields);

// The header and the descriptors of a table file.
struct TableHead {
  HeaderBytes Header{};
  int FieldCount = 0;
  DescriptorArray Fields{};
};

// Reads the head of an open table file: the header, checked as CheckedHeader does, then
// the descriptors that lie within its header length (64 at most). File failures raise
// EInOutError.
TableHead ReadTableHead(const files::RandomAccessFile& file, const std::string& fileName);

// The byte spans of fields 1..count within a record of recordLength bytes; the deletion
// flag is byte 0, so field 1 starts at byte 1.
FieldSpanArray LayFields(const DescriptorArray& fields, int count, std::uint16_t recordLength);

// The number of records that lie wholly within a file of fileSize bytes, bounded by the
// header's count (a negative count serves none).
std::int32_t ServedRecordCount(const HeaderBytes& header, std::uint64_t fileSize);

// The field's name: its 11 name bytes with every character of code 32 or below removed
// from both ends.
std::string DescriptorName(const Descriptor& descriptor);

// Values 1..count from the record's bytes; a field outside the record gives empty text,
// so an empty record empties every value.
void SplitRecord(std::string_view record, const FieldSpanArray& spans, int count, std::string* values);

// Builds a record from values: the deletion flag a blank, each value padded on the right
// with blanks or cut to its field's length.
void FillRecord(std::string& record, std::uint16_t recordLength, const std::string* values,
                const FieldSpanArray& spans, int count);

}  // namespace dbf

// A file that is not a dBase table.
class EDBaseFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
