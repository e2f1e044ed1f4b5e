// Small dBase tables for the tests: well-formed ones from the demo writer, and a raw
// builder whose header fields can be set to anything, for malformed files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/dbf_layout.h"
#include "dbf_writer.h"

namespace test_tables {

// A table of character fields of the given widths named F1, F2, ...
demo::DbfWriter CharTable(const std::vector<std::uint8_t>& widths);

// A header (version 3) with the given count, header length and record length, followed by
// the descriptors (name, length) and, when terminated, the 0x0D marker.
struct RawTable {
  std::int32_t Count = 0;
  std::uint16_t HeaderLength = 0;  // 0: the length the descriptors need
  std::uint16_t RecordLength = 0;  // 0: 1 + the field lengths
  std::vector<std::pair<std::string, std::uint8_t>> Fields;
  bool Terminated = true;
  std::string Records;  // bytes after the header
  std::string Bytes() const;
};

// Tables whose header, descriptors or records do not fit together, and what every reader
// makes of each: the reason it is no table, or the records it serves of those its header
// counts, its fields and the last field of record 0.
struct MalformedTable {
  std::string what;
  std::string bytes;
  std::string refusal;  // what follows "is not a dBase table: "; empty for a table that opens
  std::int32_t records = 0;
  std::uint32_t counted = 0;
  int fields = 0;
  const char* lastValue = "";
};
std::vector<MalformedTable> MalformedTables();

// The error of a reader for a table refused as the case says.
std::string RefusalOf(const std::string& path, const MalformedTable& table);

// Opens the case's table at path with a reader (TDBaseN or TDBase3Plus) and checks what the
// case says of it: the error and the reader left closed, or the records, fields and last
// value of record 0. Whether the reader opened it.
template <typename Reader>
bool OpenAsTheCaseSays(Reader& reader, const std::string& path, const MalformedTable& table) {
  reader.SetFileName(path);
  if (table.refusal.empty()) {
    reader.Open();
    EXPECT_EQ(reader.RecordCount(), table.records);
    EXPECT_EQ(reader.FieldCount, table.fields);
    EXPECT_EQ(reader.Values[table.fields], table.lastValue);
    return true;
  }
  try {
    reader.Open();
    ADD_FAILURE() << "no error";
  } catch (const EDBaseFormatError& e) {
    EXPECT_EQ(std::string(e.what()), RefusalOf(path, table));
  }
  EXPECT_EQ(reader.Active, 0);
  return false;
}
// The note of a reader for the case's table read at that path: empty when it holds every
// record its header counts.
std::string MissingRecordsNoteOf(const std::string& path, const MalformedTable& table);

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

}  // namespace test_tables
