// The random operator's ledger: every value typed, by the object current when it was typed,
// and the checks of the tables in memory and of the work files written against it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/table_store.h"

namespace random_operator {

// A cell of a table: type, row, and column 1..L+R across both parts.
struct Cell {
  int type;
  int row;
  int col;
  auto operator<=>(const Cell&) const = default;
};

std::string CellText(const Cell& c);
// The cell of a table set.
std::int32_t& CellOf(TableSet& set, const Cell& c);

// The work files (by object code, "temp" for no object) and saved versions (by object code
// and " saved") of a REZ folder, with their bytes.
using FileSnapshot = std::map<std::string, std::string>;

// Each check returns what it found failing, empty when it holds. The checks read the
// program's globals: the settings record's current object and the working tables.
class Ledger {
 public:
  Ledger(std::string rezDir, std::string ext) : rezDir_(std::move(rezDir)), ext_(std::move(ext)) {}

  std::string WorkFileOf(const std::string& code) const;
  FileSnapshot WorkFiles() const;

  // A value stored by typing into the current object's tables ("temp" for none).
  void Typed(const std::string& object, const Cell& cell, std::int32_t value);
  // The tables as they stand are the ones read: after commands that change them as designed.
  void Rebase();
  // A question that offers the tables for saving: the file it names, the object and tables now.
  void NoteOfferedSave(const std::string& question);

  // With nothing changed, the tables are the current object's work file as read; with
  // changes, the tables as last read plus the values typed since.
  std::string CheckTables(bool changed);
  // A work file written never gains a value typed for another object alone; after a command
  // that replaces files as designed (replacing), the ledger forgets what was typed for them.
  std::string CheckWrittenFiles(const FileSnapshot& before, bool replacing);
  // A save that a question offered wrote into the file of the object current then, and (with
  // compareTables) the tables shown then. Forgets the offers.
  std::string CheckOfferedSaves(const FileSnapshot& before, bool compareTables);
  // The current object's work file, when written, holds the tables as they stand.
  std::string CheckCurrentFile(const FileSnapshot& before);

 private:
  std::string rezDir_;
  std::string ext_;
  std::map<std::string, std::map<Cell, std::vector<std::int32_t>>> typed_;
  TableSet base_;
  std::string baseObject_;
  std::map<Cell, std::int32_t> sinceBase_;
  struct OfferedSave {
    std::string path;
    std::string object;
    TableSet tables;
  };
  std::vector<OfferedSave> offered_;
};

}  // namespace random_operator
