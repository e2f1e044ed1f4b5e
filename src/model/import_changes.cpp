// The change file, line by line: 1 any text, 2 the table-set code, 3 '*' and the first
// forestry's code, 4 '=' and its first table, then body lines judged by their first
// character: a digit (or a blank, dropped first) a data row, '*' the next forestry, '='
// the next table, anything else skipped.
#include "model/import_changes.h"

#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kCodeLength = 8;
// The left parts lie in front of the right parts in the work-file layout.
constexpr std::size_t kLeftPartsBytes = BlockCellOffset(RightBlockNo(1)) * sizeof(std::int32_t);

// Characters 2 to 9 of a '*' line.
std::string ForestryCode(std::string_view line) { return std::string(line.substr(1, kCodeLength)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The table numbers of a change file and the types whose right parts they fill.
int TypeOfTableNumber(int number) {
  switch (number) {
    case 1:
    case 2:
    case 3:
    case 5: return number;
    case 22: return 6;
    default: return 0;
  }
}

std::set<int> AllowedTables(std::int64_t tableSetCode) {
  switch (tableSetCode) {
    case 2: return {1, 2, 22};
    case 3: return {1, 2, 3, 22};
    case 5: return {1, 2, 3, 5, 22};
    default: return {};
  }
}

// A short integer with blanks before or after it; nullopt when the text is none.
std::optional<int> SmallInteger(std::string_view text) {
  const std::string trimmed = text::Trim(text);
  int value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
  return value;
}

// A value spelled by the '-' and digit characters of a token: a lone '-' is 0; a '-' after
// the first character, or more than 32 bits, is no value.
std::optional<std::int32_t> ValueOf(const std::string& kept) {
  if (kept == "-") return 0;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
  if (error != std::errc() || end != kept.data() + kept.size()) return std::nullopt;
  return value;
}

// The values of a data row after its row number: runs separated by blanks or tabs, of
// which only '-' and the digits count. nullopt when a run is no valid value.
std::optional<std::vector<std::int32_t>> RowValues(std::string_view text) {
  std::vector<std::int32_t> values;
  std::size_t i = 0;
  while (i < text.size()) {
    std::string kept;
    for (; i < text.size() && !IsBlank(text[i]); ++i)
      if (text[i] == '-' || IsDigit(text[i])) kept += text[i];
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (kept.empty()) continue;
    const std::optional<std::int32_t> value = ValueOf(kept);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

class ChangeImport {
 public:
  ChangeImport(std::string_view dir, std::string_view ext) : dir_(dir), ext_(ext) {}
  void Run(TextReader& in);

 private:
  bool HandleBodyLine(std::string_view line);
  void WriteImportedForestry();
  void ClearImportBuffers() { buffers_.Clear(); }
  bool ParseDataRow(std::string_view row);
  void StartNextForestry(std::string_view line);
  bool SelectImportTable(std::string_view line);
  void TakeForestryCode(std::string_view line);

  std::string dir_;
  std::string ext_;
  TableSet buffers_;
  std::string code_;
  bool codeRefused_ = false;
  int table_ = 0;
  int lastRow_ = 0;
  std::set<int> allowed_;
  std::set<int> open_;
};

void ChangeImport::Run(TextReader& in) {
  in.SkipLine();
  allowed_ = AllowedTables(in.ReadIntegerLine());
  const std::string forestryLine = in.ReadLine();
  if (forestryLine.empty() || forestryLine[0] != '*') {
    CheckProtocol.push_back("Структура файла нарушена. Ошибка в строке LeshozName "_w);
    return;
  }
  CheckProtocol.push_back("найден лесхоз  "_w + ForestryCode(forestryLine));
  TakeForestryCode(forestryLine);
  const std::string tableLine = in.ReadLine();
  if (tableLine.empty() || tableLine[0] != '=') {
    CheckProtocol.push_back("Структура файла нарушена. Ошибка в строке TabName "_w);
    return;
  }
  open_ = allowed_;
  ClearImportBuffers();
  if (!SelectImportTable(tableLine)) return;
  while (!in.Eof())
    if (!HandleBodyLine(in.ReadLine())) return;
  WriteImportedForestry();
}

// False when the line ends the import.
bool ChangeImport::HandleBodyLine(std::string_view line) {
  if (line.empty()) return true;
  if (IsDigit(line[0])) return ParseDataRow(line);
  if (line[0] == ' ') return line.size() == 1 || ParseDataRow(line.substr(1));
  if (line[0] == '*') {
    StartNextForestry(line);
    lastRow_ = 0;
    return true;
  }
  if (line[0] == '=') return SelectImportTable(line);
  return true;
}

// The code is characters 2 to 9 of the line; one that is unsafe as a file name is refused
// and its forestry is not written.
void ChangeImport::TakeForestryCode(std::string_view line) {
  code_ = ForestryCode(line);
  codeRefused_ = !IsSafeFileCode(code_);
  if (codeRefused_) CheckProtocol.push_back("недопустимый код лесхоза "_w + code_);
}

void ChangeImport::WriteImportedForestry() {
  if (codeRefused_) return;
  const std::string path = WorkFilePath(dir_, code_, ext_);
  if (files::FileExists(path)) {
    const std::string existing = files::ReadFileBytes(path);
    FillFromWorkFileBytes(buffers_, std::string_view(existing).substr(0, kLeftPartsBytes));
  }
  files::WriteFileAtomic(path, WorkFileBytes(buffers_));
}

// A row whose number does not rise, does not name a row of the table, or whose values do
// not fit the table's columns is refused, and nothing of it is stored.
bool ChangeImport::ParseDataRow(std::string_view row) {
  const std::string_view numberText = row.substr(0, row.size() > 1 && IsDigit(row[1]) ? 2 : 1);
  const int number = SmallInteger(numberText).value_or(0);
  const std::optional<std::vector<std::int32_t>> values = RowValues(row.substr(numberText.size()));
  const Block part = buffers_.Right(TypeOfTableNumber(table_));
  if (number <= lastRow_ || number > part.Rows() || !values ||
      static_cast<int>(values->size()) > part.Cols()) {
    CheckProtocol.push_back(" Ошибка в номере строки  "_w + std::string(numberText));
    CheckProtocol.emplace_back(row);
    return false;
  }
  lastRow_ = number;
  for (std::size_t k = 0; k < values->size(); ++k) part.At(number, static_cast<int>(k) + 1) = (*values)[k];
  return true;
}

void ChangeImport::StartNextForestry(std::string_view line) {
  WriteImportedForestry();
  ClearImportBuffers();
  TakeForestryCode(line);
  open_ = allowed_;
}

bool ChangeImport::SelectImportTable(std::string_view line) {
  const int number = SmallInteger(line.substr(1, 2)).value_or(0);
  if (open_.erase(number) == 0) {
    CheckProtocol.push_back("ошибочный или повторяющийся номер таблицы "_w + std::string(line));
    return false;
  }
  table_ = number;
  lastRow_ = 0;
  return true;
}

}  // namespace

void ImportChangesText(std::string_view dir, std::string_view fileName, std::string_view ext) {
  CheckProtocol.clear();
  TextReader in = TextReader::Open(fileName);
  ChangeImport(dir, ext).Run(in);
}
