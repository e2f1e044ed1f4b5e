// The parts of a dBase III table file that the readers interpret: the 32-byte header
// (record count, header length, record length), the field descriptors up to the 0x0D
// marker, and where each field lies in a record. Shared by the in-memory reader and the
// readers that work on the file.
//
// The head is checked against the file once, when a table is opened: a header whose
// lengths do not fit its descriptors or the file is no table. A file that holds fewer
// records than its header counts (a copy cut short) serves the whole records it holds;
// at most 64 descriptors are kept.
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

// Where a field's bytes lie within a record.
struct FieldSpan {
  std::uint32_t Offset = 0;
  std::uint32_t Length = 0;
};
using FieldSpanArray = std::array<FieldSpan, kMaxFields + 1>;

// The record count of the header: 4 bytes, an unsigned number.
std::uint32_t RecordCountOf(const HeaderBytes& header);
void SetRecordCount(HeaderBytes& header, std::int32_t count);
std::uint16_t HeaderLengthOf(const HeaderBytes& header);
std::uint16_t RecordLengthOf(const HeaderBytes& header);

// The header and the descriptors of a table file, and the records it serves.
struct TableHead {
  HeaderBytes Header{};
  int FieldCount = 0;
  DescriptorArray Fields{};
  // The records that lie wholly within the file, at most the header's count.
  std::int32_t RecordCount = 0;
};

// The head of a table file, checked against the file. Raises EDBaseFormatError naming the
// file when it is shorter than a header, and with the reason when its header length lies
// beyond the end of the file, its descriptors do not end in the 0x0D marker within the
// header length, or its record length is not 1 (the deletion flag) plus the fields'
// lengths. The version byte is not read. headArea holds the file from byte 0, up to its
// header length at least where the file is that long; fileSize is the file's size.
TableHead CheckedHead(std::string_view headArea, std::uint64_t fileSize, const std::string& fileName);

// Reads and checks the head of an open table file as CheckedHead does. File failures
// raise EInOutError.
TableHead ReadTableHead(const files::RandomAccessFile& file, const std::string& fileName);

// "Таблица <file> повреждена: записей N из M" for a table that serves N records while its
// header counts M; empty when it serves them all.
std::string MissingRecordsNote(const std::string& fileName, std::int32_t served, std::uint32_t counted);

// The byte spans of fields 1..count within a record; the deletion flag is byte 0, so field 1
// starts at byte 1.
FieldSpanArray LayFields(const DescriptorArray& fields, int count);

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
