// What the settings dialog's "Применить" stores, taken apart from a subject line of the
// organisation table (subject code, blank, object code, blank, name).
#pragma once

#include <string>

#include "model/settings.h"

namespace settings_dialog {

// The subject code: characters 1 to 4 of a subject line.
std::string SubjectCodeOf(const std::string& line);
// The object code: characters 6 to 13 of a subject line.
std::string ObjectCodeOf(const std::string& line);

struct DialogChoices {
  bool AutoSave = false;
  bool SummaryInSubjectUnits = false;  // "субъектов РФ" chosen
  bool AutoArchive = false;
};

// Puts the line's object (characters 6-13 the code, 14-112 the name) into record as the
// current object and its one subject, with SubjectFolder and the dialog's options; empties
// ThirdOrgList. The line is not tested: an empty line stores an empty code.
void StoreChoice(CntrlRecord& record, const std::string& line, const DialogChoices& choices);

}  // namespace settings_dialog
