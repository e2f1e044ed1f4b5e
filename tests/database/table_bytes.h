// Small dBase tables for the tests: well-formed ones from the demo writer, and a raw
// builder whose header fields can be set to anything, for malformed files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Tables whose header, descriptors or records do not fit together, and what a reader serves
// of each: the records, the fields and the last field of record 0.
struct MalformedTable {
  const char* what;
  std::string bytes;
  std::int32_t records;
  int fields;
  const char* lastValue;
};
std::vector<MalformedTable> MalformedTables();

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

}  // namespace test_tables
