// The two readings of the organisation table "slv_org_11.dbf": the subject lines of the
// settings dialog and a subject's forestry list for the settings record. The window that
// owns the reader wires these to its progress bar and label.
//
// Fields by position: 3 the 8-character object code, 4 the kind, 7 the record type ("Sub"
// marks a subject), 8 the 4-character subject code, 12 the name. Values are compared and
// kept blank-padded to their width. Names are stored in code page 866 and every name is
// converted to Windows-1251.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/dbase_reader.h"
#include "model/settings.h"

namespace org_table {

// Progress of a reading: Start with the table's record count once it is open, then Step
// once per record read.
struct Progress {
  std::function<void(std::int32_t recordCount)> Start;
  std::function<void()> Step;
};

// "Выбираются данные из " + the table's path: the label text of the forestry reading.
std::string LoadingCaption(const std::string& catalogueFile);

// Both readings read the records that the table holds and return the reader's
// MissingRecordsNote: empty, or the note that the table holds fewer than its header counts.

// Replaces lines with the subject lines (field 8, blank, field 3, blank, name): record 0
// whatever its type, then every later record whose field 7 is exactly "Sub".
std::string FillSubjectList(TDBaseN& reader, const std::string& catalogueFile,
                            std::vector<std::string>& lines, const Progress& progress = {});

// Empties forestries, then fills it with the forestries whose field 8 equals subjectCode, in
// table order, leaving out codes that end in "00". A table that cannot be opened raises its
// error with the list left empty.
std::string LoadForestryList(TDBaseN& reader, const std::string& catalogueFile, const std::string& subjectCode,
                             std::vector<LSHrec>& forestries, const Progress& progress = {});

}  // namespace org_table
