// A small dBase III table writer for the demo installation and for test fixtures:
// character fields left-aligned and numeric fields right-aligned, blank-padded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

struct DbfField {
  std::string Name;  // at most 10 characters
  char Type = 'C';   // 'C' character, 'N' numeric
  std::uint8_t Length = 1;
};

class DbfWriter {
 public:
  explicit DbfWriter(std::vector<DbfField> fields, std::uint8_t languageDriver = 0);

  // One record; values beyond a field's length are cut. A number is written as decimal
  // text.
  void AddRecord(const std::vector<std::string>& values, bool deleted = false);
  std::size_t RecordCount() const { return count_; }
  // The whole file: header, descriptors, 0x0D, records, end-of-file byte 0x1A.
  std::string Bytes() const;
  void SaveTo(std::string_view path) const;

 private:
  std::vector<DbfField> fields_;
  std::uint8_t languageDriver_;
  std::uint16_t recordLength_ = 1;
  std::string records_;
  std::size_t count_ = 0;
};

}  // namespace demo
