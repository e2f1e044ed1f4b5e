#include "random_operator_ledger.h"

#include <algorithm>
#include <filesystem>

#include "model/settings.h"
#include "model/table_types.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"

namespace random_operator {

namespace {

TableSet TablesOfFile(const std::string& bytes) {
  TableSet set;
  LoadFromWorkFileBytes(set, bytes);
  return set;
}

// The cells in which two table sets differ, as text; empty when they agree.
std::string Differences(TableSet& shown, TableSet& expected) {
  std::string text;
  int count = 0;
  for (int type = 1; type <= TableTypeCount; ++type)
    for (int row = 1; row <= RowCount(type); ++row)
      for (int col = 1; col <= TotalCols(type); ++col) {
        const Cell cell{type, row, col};
        if (CellOf(shown, cell) == CellOf(expected, cell) || ++count > 4) continue;
        text += "; " + CellText(cell) + " holds " + std::to_string(CellOf(shown, cell)) + " for " +
                std::to_string(CellOf(expected, cell));
      }
  if (count > 4) text += "; " + std::to_string(count - 4) + " more";
  return text;
}

// Whether a file of the snapshot now holds other bytes than it did, or is new.
bool WrittenSince(const FileSnapshot& before, const std::string& key, const std::string& bytes) {
  const auto old = before.find(key);
  return old == before.end() || old->second != bytes;
}

}  // namespace

std::string CellText(const Cell& c) {
  return "type " + std::to_string(c.type) + " row " + std::to_string(c.row) + " col " + std::to_string(c.col);
}

std::int32_t& CellOf(TableSet& set, const Cell& c) {
  const int left = LeftCols(c.type);
  const Block block = c.col <= left ? set.Left(c.type) : set.Right(c.type);
  return block.At(c.row, c.col <= left ? c.col : c.col - left);
}

std::string Ledger::WorkFileOf(const std::string& code) const { return WorkFilePath(rezDir_, code, ext_); }

void Ledger::Typed(const std::string& object, const Cell& cell, std::int32_t value) {
  typed_[object][cell].push_back(value);
  sinceBase_[cell] = value;
}

void Ledger::Rebase() {
  base_ = WorkingSet;
  baseObject_ = Settings.ObjectCode;
  sinceBase_.clear();
}

FileSnapshot Ledger::WorkFiles() const {
  FileSnapshot result;
  for (const auto& entry : std::filesystem::directory_iterator(text::Cp1251ToUtf8(rezDir_))) {
    const std::string name = text::Utf8ToCp1251(entry.path().filename().string());
    // Work files are named by the object code, saved versions by its characters 3 to 8.
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || name.substr(dot) != ext_) continue;
    const std::string key = dot == 6 ? "11" + name.substr(0, dot) + " saved" : name.substr(0, dot);
    result[key] = files::ReadFileBytes(files::JoinPath(rezDir_, name));
  }
  return result;
}

// With nothing changed since, the tables are the current object's work file as read (zeros
// without one); with changes, they are the tables as last read plus the values typed since.
std::string Ledger::CheckTables(bool changed) {
  const std::string object = Settings.ObjectCode;
  const std::string named = object.empty() ? std::string("no object") : object;
  if (!changed) {
    const std::string path = WorkFileOf(object.empty() ? std::string("temp") : object);
    TableSet expected;
    if (files::FileExists(path)) LoadFromWorkFileBytes(expected, files::ReadFileBytes(path));
    const std::string differences = Differences(WorkingSet, expected);
    if (!differences.empty())
      return "tables: with no changes they are not the work file of " + named + differences;
    Rebase();
    return "";
  }
  if (object != baseObject_)
    return "tables: the current object became " + named + " while the tables of " +
           (baseObject_.empty() ? std::string("no object") : baseObject_) + " hold changes";
  TableSet expected = base_;
  for (const auto& [cell, value] : sinceBase_) CellOf(expected, cell) = value;
  const std::string differences = Differences(WorkingSet, expected);
  if (!differences.empty()) return "tables: those of " + named + " are not as read plus typed" + differences;
  return "";
}

// A work file written holds at each cell typed for its object one of the values typed for
// it there, or what it held before; never a value typed for another object alone.
std::string Ledger::CheckWrittenFiles(const FileSnapshot& before, bool replacing) {
  for (const auto& [key, bytes] : WorkFiles()) {
    const std::string code = key.substr(0, key.find(' '));
    if (!WrittenSince(before, key, bytes)) continue;
    const auto old = before.find(key);
    if (replacing) {
      typed_.erase(code);
      continue;
    }
    TableSet now = TablesOfFile(bytes);
    TableSet was;
    if (old != before.end()) LoadFromWorkFileBytes(was, old->second);
    const auto own = typed_.find(code);
    for (const auto& [other, cells] : typed_) {
      for (const auto& [cell, values] : cells) {
        const std::int32_t value = CellOf(now, cell);
        if (value == CellOf(was, cell)) continue;
        const bool ownValue =
            own != typed_.end() && own->second.count(cell) != 0 &&
            std::count(own->second.at(cell).begin(), own->second.at(cell).end(), value) != 0;
        if (ownValue) continue;
        if (other != code && std::count(values.begin(), values.end(), value) != 0)
          return "files: the work file of " + code + " got " + std::to_string(value) + " at " +
                 CellText(cell) + ", typed for " + (other.empty() ? std::string("no object") : other);
      }
    }
  }
  return "";
}

// A question that offers the tables for saving names the file it would write.
void Ledger::NoteOfferedSave(const std::string& question) {
  const std::string switching = "Записать изменения в рабочий файл? "_w;
  const std::size_t at = question.find(switching);
  std::string path;
  if (at != std::string::npos) path = question.substr(at + switching.size());
  if (question.rfind("Текущий объект "_w, 0) == 0) path = WorkFileOf(Settings.ObjectCode);
  if (path.empty()) return;
  offered_.push_back(
      {path, Settings.ObjectCode.empty() ? std::string("temp") : Settings.ObjectCode, WorkingSet});
}

// A save that a question offered writes the tables shown then into the file of the object
// current then.
std::string Ledger::CheckOfferedSaves(const FileSnapshot& before, bool compareTables) {
  for (OfferedSave& offer : offered_) {
    if (!files::FileExists(offer.path)) continue;
    const std::string bytes = files::ReadFileBytes(offer.path);
    const std::string name =
        text::Utf8ToCp1251(std::filesystem::path(text::Cp1251ToUtf8(offer.path)).stem().string());
    if (!WrittenSince(before, name, bytes)) continue;
    if (offer.path != WorkFileOf(offer.object))
      return "files: the tables of " + offer.object + " were offered for " + offer.path;
    if (!compareTables) continue;
    TableSet written = TablesOfFile(bytes);
    const std::string differences = Differences(written, offer.tables);
    if (!differences.empty())
      return "files: " + offer.path + " is not the tables offered for it" + differences;
  }
  offered_.clear();
  return "";
}

// The current object's work file, when a step wrote it, holds the tables as they stand.
std::string Ledger::CheckCurrentFile(const FileSnapshot& before) {
  const std::string key = Settings.ObjectCode.empty() ? std::string("temp") : Settings.ObjectCode;
  const std::string path = WorkFileOf(key);
  if (!files::FileExists(path)) return "";
  const std::string bytes = files::ReadFileBytes(path);
  if (!WrittenSince(before, key, bytes)) return "";
  TableSet written = TablesOfFile(bytes);
  const std::string differences = Differences(written, WorkingSet);
  return differences.empty() ? "" : "files: " + path + " was written, but not with the tables" + differences;
}

}  // namespace random_operator
