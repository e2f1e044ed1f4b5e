/*
 * Turns records of the organisation table into subject lines or forestry items. Both readings hold
 * the table through OpenTable, walk its records by number, pick fields by position and return the
 * reader's note on missing records. The caller's Progress callbacks may be empty.
 */
#include "database/org_table.h"

#include "platform/text.h"

namespace org_table {

namespace {

constexpr int kCodeField = 3;
constexpr int kKindField = 4;
constexpr int kTypeField = 7;
constexpr int kSubjectField = 8;
constexpr int kNameField = 12;

// The value of field k of the current record; empty when the table has fewer fields.
const std::string& FieldAt(const TDBaseN& reader, int k) {
  // Static because a reference to it is returned and must stay valid after the call.
  static const std::string kNone;
  return k <= reader.FieldCount ? reader.Values[k] : kNone;
}

std::string NameOf(const TDBaseN& reader) { return DosToWin(FieldAt(reader, kNameField)); }

std::string SubjectLine(const TDBaseN& reader) {
  return FieldAt(reader, kSubjectField) + " " + FieldAt(reader, kCodeField) + " " + NameOf(reader);
}

LSHrec ForestryItem(const TDBaseN& reader) {
  LSHrec item;
  item.Code = FieldAt(reader, kCodeField).substr(0, 8);
  const std::string& kind = FieldAt(reader, kKindField);
  item.Kind = kind.empty() ? ' ' : kind[0];
  item.Name = NameOf(reader);
  return item;
}

// Tests the seventh and eighth characters: "12345600" is true, "12345601" is false. A code shorter
// than 8 characters gives false, so its item stays in the list.
bool EndsInDoubleZero(const std::string& code) {
  return code.size() >= 8 && code[6] == '0' && code[7] == '0';
}

// Opens the table and reports its size; closes it again however the reading ends.
class OpenTable {
 public:
  OpenTable(TDBaseN& reader, const std::string& file, const Progress& progress) : reader_(reader) {
    reader_.SetFileName(file);
    reader_.Open();
    if (progress.Start) progress.Start(reader_.RecordCount());
  }
  // Runs after the result has been built, so the note is taken while the table is still open. It
  // also runs when a record raises an error.
  ~OpenTable() {
    if (reader_.Active) reader_.Close();
  }
  OpenTable(const OpenTable&) = delete;
  OpenTable& operator=(const OpenTable&) = delete;

 private:
  TDBaseN& reader_;
};

void Step(const Progress& progress) {
  if (progress.Step) progress.Step();
}

}  // namespace

std::string LoadingCaption(const std::string& catalogueFile) {
  return "Выбираются данные из "_w + catalogueFile;
}

std::string FillSubjectList(TDBaseN& reader, const std::string& catalogueFile,
                            std::vector<std::string>& lines, const Progress& progress) {
  OpenTable table(reader, catalogueFile, progress);
  lines.clear();
  if (reader.RecordCount() == 0) return reader.MissingRecordsNote();
  // No record is read explicitly here: the line relies on the reader standing at record 0 after
  // Open.
  lines.push_back(SubjectLine(reader));
  for (std::int32_t n = 1; n < reader.RecordCount(); ++n) {
    reader.Next();
    if (FieldAt(reader, kTypeField) == "Sub") lines.push_back(SubjectLine(reader));
    Step(progress);
  }
  return reader.MissingRecordsNote();
}

std::string LoadForestryList(TDBaseN& reader, const std::string& catalogueFile, const std::string& subjectCode,
                             std::vector<LSHrec>& forestries, const Progress& progress) {
  // Cleared before the table is opened, whereas FillSubjectList clears its lines after opening and
  // so keeps them when opening fails.
  forestries.clear();
  OpenTable table(reader, catalogueFile, progress);
  for (std::int32_t n = 0; n < reader.RecordCount(); ++n) {
    reader.ReadRecord(n);
    if (FieldAt(reader, kSubjectField) == subjectCode) {
      LSHrec item = ForestryItem(reader);
      if (!EndsInDoubleZero(item.Code)) forestries.push_back(std::move(item));
    }
    Step(progress);
  }
  return reader.MissingRecordsNote();
}

}  // namespace org_table
