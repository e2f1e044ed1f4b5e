/*
 * Builds dBase table bytes in memory for tests, regular ones through the demo writer and
 * inconsistent ones through RawTable. MalformedTables varies a small two-field table, turns it
 * into bytes with RawTable::Bytes and pairs them with the numbers a reader should report. Bytes
 * derives the lengths left at 0 and takes the others as given, so a case can contradict its own
 * content.
 */
#include "table_bytes.h"

#include "platform/files.h"

namespace test_tables {

demo::DbfWriter CharTable(const std::vector<std::uint8_t>& widths) {
  std::vector<demo::DbfField> fields;
  for (std::size_t i = 0; i < widths.size(); ++i) fields.push_back({"F" + std::to_string(i + 1), 'C', widths[i]});
  return demo::DbfWriter(fields);
}

std::vector<MalformedTable> MalformedTables() {
  auto many = [] {
    RawTable t;
    for (int i = 0; i < 70; ++i) t.Fields.push_back({"F" + std::to_string(i + 1), 1});
    t.Count = 1;
    t.Records = " " + std::string(70, 'x');
    return t;
  };
  RawTable base;
  base.Count = 2;
  base.Fields = {{"A", 2}, {"B", 3}};
  // A record is a blank deletion flag plus the fields, here 1 + 2 + 3 = 6 bytes, so record 0 ends
  // in bbb.
  base.Records = " aabbb ccddd";

  std::vector<MalformedTable> cases;
  cases.push_back({"well formed", base.Bytes(), 2, 2, "bbb"});
  RawTable t = base;
  t.Count = 10;
  cases.push_back({"count beyond the records", t.Bytes(), 2, 2, "bbb"});
  t.Count = -7;
  cases.push_back({"negative count", t.Bytes(), 0, 2, ""});
  t.Count = 0x7FFFFFFF;
  t.Records = " aabbb ccd";  // the second record is cut short
  cases.push_back({"absurd count, last record cut", t.Bytes(), 1, 2, "bbb"});
  t = base;
  t.HeaderLength = 5000;
  // Without records Bytes does not pad up to HeaderLength, so the output stops at 97 bytes, short
  // of 5000.
  t.Records.clear();
  cases.push_back({"header length past the end", t.Bytes(), 0, 2, ""});
  t = base;
  t.RecordLength = 4;
  // Four bytes per record leave B one byte after the flag and A: b instead of bbb.
  t.Records = " aab cdd";
  cases.push_back({"fields longer than the record", t.Bytes(), 2, 2, "b"});
  t = many();
  cases.push_back({"more than 64 descriptors", t.Bytes(), 1, 64, "x"});
  t = base;
  t.Terminated = false;
  t.HeaderLength = 32 + 64;
  cases.push_back({"no end marker", t.Bytes(), 2, 2, "bbb"});
  t = base;
  t.Terminated = false;
  t.HeaderLength = 32 + 40;
  std::string cut = t.Bytes();
  // Dropping bytes 72 to 95 makes the records start where the header says it ends.
  cut.erase(72, 24);  // the header ends 8 bytes into the second descriptor
  cases.push_back({"no marker, header cuts a descriptor", cut, 2, 1, "aa"});
  return cases;
}

std::string RawTable::Bytes() const {
  std::uint16_t recordLength = 1;
  for (const auto& f : Fields) recordLength = static_cast<std::uint16_t>(recordLength + f.second);
  const auto needed = static_cast<std::uint16_t>(32 + 32 * Fields.size() + (Terminated ? 1 : 0));
  const std::uint16_t hl = HeaderLength ? HeaderLength : needed;
  const std::uint16_t rl = RecordLength ? RecordLength : recordLength;
  std::string out(32, '\0');
  out[0] = 0x03;
  // The unsigned cast gives -7 its two's complement bytes, F9 FF FF FF, written low byte first.
  const auto count = static_cast<std::uint32_t>(Count);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  out[8] = static_cast<char>(hl & 0xFF);
  out[9] = static_cast<char>(hl >> 8);
  out[10] = static_cast<char>(rl & 0xFF);
  out[11] = static_cast<char>(rl >> 8);
  for (const auto& [name, length] : Fields) {
    std::string d(32, '\0');
    d.replace(0, name.size(), name);
    d[11] = 'C';
    d[16] = static_cast<char>(length);
    out += d;
  }
  if (Terminated) out.push_back(0x0D);
  // Padding puts the records at the offset the header names; a longer header is not cut.
  if (out.size() < hl && !Records.empty()) out.resize(hl, '\0');
  return out + Records;
}

void WriteFile(const std::string& path, const std::string& bytes) { files::WriteFileAtomic(path, bytes); }

std::string ReadFile(const std::string& path) { return files::ReadFileBytes(path); }

}  // namespace test_tables
