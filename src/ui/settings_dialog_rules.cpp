/*
 * Cuts a subject line at fixed positions, counted from 1, and writes the parts with the dialog's
 * options into the shared Settings.
 */
#include "ui/settings_dialog_rules.h"

#include "model/settings.h"
#include "platform/text.h"

namespace settings_dialog {

std::string SubjectCodeOf(const std::string& line) { return text::Copy(line, 1, 4); }

std::string ObjectCodeOf(const std::string& line) { return text::Copy(line, 6, 8); }

void StoreChoice(const std::string& line, const DialogChoices& choices) {
  Settings.SubjectList.clear();
  Settings.ThirdOrgList.clear();
  Settings.AutoSave = choices.AutoSave ? 1 : 0;
  Settings.ObjectCode = ObjectCodeOf(line);
  Settings.ObjectName = text::Copy(line, 14, 99);
  // An object code "12345678" gives the folder "3400".
  Settings.SubjectFolder = text::Copy(Settings.ObjectCode, 3, 2) + "00";
  Settings.SubjectList.push_back(Oblrec{1, Settings.ObjectCode, Settings.ObjectName});
  // The setting has the opposite sense of the choice: subject units store 0.
  Settings.SummaryInObjectUnits = choices.SummaryInSubjectUnits ? 0 : 1;
  Settings.AutoArchive = choices.AutoArchive ? 1 : 0;
}

}  // namespace settings_dialog
