/*
 * Builds dBase tables byte by byte for the reader tests and states what a reader must make of
 * them. MalformedTables starts from one well-formed RawTable, changes a header field or cuts the
 * bytes, and pairs the result with either the refusal expected or the records served. RefusalOf
 * and MissingRecordsNoteOf turn such a case into the exact message for a path, so a change to a
 * reader's wording has to be made here too.
 */
#include "table_bytes.h"

#include "platform/files.h"
#include "platform/text.h"

namespace test_tables {

demo::DbfWriter CharTable(const std::vector<std::uint8_t>& widths) {
  std::vector<demo::DbfField> fields;
  for (std::size_t i = 0; i < widths.size(); ++i)
    fields.push_back({"F" + std::to_string(i + 1), 'C', widths[i]});
  return demo::DbfWriter(fields);
}

std::vector<MalformedTable> MalformedTables() {
  // Seventy one-byte fields and one record of 71 bytes with its deletion flag; a reader serves the
  // first 64 fields.
  auto many = [] {
    RawTable t;
    for (int i = 0; i < 70; ++i) t.Fields.push_back({"F" + std::to_string(i + 1), 1});
    t.Count = 1;
    t.Records = " " + std::string(70, 'x');
    return t;
  };
  // Two records of a 2-byte and a 3-byte field: the header is 97 bytes, a record 6.
  RawTable base;
  base.Count = 2;
  base.Fields = {{"A", 2}, {"B", 3}};
  base.Records = " aabbb ccddd";
  // Works on a copy, so a case cannot alter the base of the next one.
  auto changed = [&base](auto change) {
    RawTable t = base;
    change(t);
    return t.Bytes();
  };

  std::vector<MalformedTable> cases;
  cases.push_back({"well formed", base.Bytes(), "", 2, 2, 2, "bbb"});
  cases.push_back(
      {"count beyond the records", changed([](RawTable& t) { t.Count = 10; }), "", 2, 10, 2, "bbb"});
  // The count field is signed here but written as four raw bytes, so -1 becomes 0xFFFFFFFF, the
  // unsigned count expected.
  cases.push_back(
      {"count 0xFFFFFFFF", changed([](RawTable& t) { t.Count = -1; }), "", 2, 0xFFFFFFFF, 2, "bbb"});
  // Ten bytes of records hold one whole record of 6 and four bytes of the next, so 1 is served.
  cases.push_back({"absurd count, last record cut", changed([](RawTable& t) {
                     t.Count = 0x7FFFFFFF;
                     t.Records = " aabbb ccd";
                   }),
                   "", 1, 0x7FFFFFFF, 2, "bbb"});
  // Five records and the end-of-file byte, cut at several points.
  RawTable five = base;
  five.Count = 5;
  five.Records = " aabbb ccddd eefff gghhh iijjj\x1A";
  // The header takes 97 bytes and a record 6, so the records served are cut / 6 without the
  // remainder: 15 bytes give 2 and 29 give 4. Below one whole record there is no last value to
  // compare.
  for (const auto& [cut, records] : {std::pair{0, 0}, {3, 0}, {12, 2}, {15, 2}, {29, 4}, {30, 5}}) {
    const std::string bytes = five.Bytes().substr(0, 97 + cut);
    cases.push_back({"cut " + std::to_string(cut) + " bytes into the records", bytes, "", records, 5, 2,
                     records == 0 ? "" : "bbb"});
  }
  cases.push_back({"header longer than its descriptors", changed([](RawTable& t) { t.HeaderLength = 360; }),
                   "", 2, 2, 2, "bbb"});
  cases.push_back({"more than 64 descriptors", many().Bytes(), "", 1, 1, 64, "x"});

  // The records are cleared because Bytes would otherwise pad the file up to the header length,
  // and the length would no longer lie beyond its end.
  cases.push_back({"header length beyond the file", changed([](RawTable& t) {
                     t.HeaderLength = 5000;
                     t.Records.clear();
                   }),
                   "its header length 5000 lies beyond the end of the file (97 bytes)"});
  cases.push_back({"header cut inside the descriptors", base.Bytes().substr(0, 72),
                   "its header length 97 lies beyond the end of the file (72 bytes)"});
  cases.push_back({"no end marker", changed([](RawTable& t) {
                     t.Terminated = false;
                     t.HeaderLength = 32 + 64;
                   }),
                   "its field descriptors do not end in the 0x0D marker within its header length 96"});
  // The marker is still written, at offset 96, but a header of 96 bytes ends at offset 95, so it
  // does not count.
  cases.push_back({"header ends before the marker", changed([](RawTable& t) { t.HeaderLength = 32 + 64; }),
                   "its field descriptors do not end in the 0x0D marker within its header length 96"});
  std::string cut = changed([](RawTable& t) {
    t.Terminated = false;
    t.HeaderLength = 32 + 40;
  });
  // Bytes writes both descriptors in full, so the 24 bytes from 72 to 95 are removed to let the
  // records follow the shortened header directly.
  cut.erase(72, 24);  // the header ends 8 bytes into the second descriptor
  cases.push_back({"no marker, header cuts a descriptor", cut,
                   "its field descriptors do not end in the 0x0D marker within its header length 72"});
  cases.push_back({"header length shorter than a header", changed([](RawTable& t) { t.HeaderLength = 20; }),
                   "its field descriptors do not end in the 0x0D marker within its header length 20"});
  cases.push_back({"record length 1", changed([](RawTable& t) { t.RecordLength = 1; }),
                   "its record length is 1 while its deletion flag and fields take 6"});
  cases.push_back({"record length one over", changed([](RawTable& t) { t.RecordLength = 7; }),
                   "its record length is 7 while its deletion flag and fields take 6"});
  // The record length is set by hand: left at 0 it would be computed as 1 + 255 + 255 = 511 and
  // agree with the fields.
  cases.push_back({"field length 255 in every descriptor", changed([](RawTable& t) {
                     t.RecordLength = 6;
                     t.Fields = {{"A", 255}, {"B", 255}};
                   }),
                   "its record length is 6 while its deletion flag and fields take 511"});
  return cases;
}

std::string RefusalOf(const std::string& path, const MalformedTable& table) {
  return "\"" + path + "\" is not a dBase table: " + table.refusal;
}

// The counts are compared as unsigned numbers, since a header may count up to 0xFFFFFFFF. When
// they agree the note is empty.
std::string MissingRecordsNoteOf(const std::string& path, const MalformedTable& table) {
  if (static_cast<std::uint32_t>(table.records) == table.counted) return "";
  return "Таблица "_w + path + " повреждена: записей "_w + std::to_string(table.records) + " из "_w +
         std::to_string(table.counted);
}

// A header or record length of 0 is replaced by the one the fields call for; another value is
// written as it stands, which is how a contradiction gets into the file. Numbers go out low byte
// first: the count at offset 4, the header length at 8, the record length at 10.
std::string RawTable::Bytes() const {
  std::uint16_t recordLength = 1;
  for (const auto& f : Fields) recordLength = static_cast<std::uint16_t>(recordLength + f.second);
  const auto needed = static_cast<std::uint16_t>(32 + 32 * Fields.size() + (Terminated ? 1 : 0));
  const std::uint16_t hl = HeaderLength ? HeaderLength : needed;
  const std::uint16_t rl = RecordLength ? RecordLength : recordLength;
  std::string out(32, '\0');
  out[0] = 0x03;
  const auto count = static_cast<std::uint32_t>(Count);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  out[8] = static_cast<char>(hl & 0xFF);
  out[9] = static_cast<char>(hl >> 8);
  out[10] = static_cast<char>(rl & 0xFF);
  out[11] = static_cast<char>(rl >> 8);
  for (const auto& [name, length] : Fields) {
    std::string d(32, '\0');
    // Replacing as many bytes as the name has keeps the descriptor at 32 bytes, with zeros after
    // the name.
    d.replace(0, name.size(), name);
    d[11] = 'C';
    d[16] = static_cast<char>(length);
    out += d;
  }
  if (Terminated) out.push_back(0x0D);
  // Records must begin where the header length says, so a longer header is filled with zeros.
  // Without records nothing is filled, and the file ends before its stated header does.
  if (out.size() < hl && !Records.empty()) out.resize(hl, '\0');
  return out + Records;
}

void WriteFile(const std::string& path, const std::string& bytes) { files::WriteFileAtomic(path, bytes); }

std::string ReadFile(const std::string& path) { return files::ReadFileBytes(path); }

}  // namespace test_tables
