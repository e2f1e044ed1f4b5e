#include "ui/settings_dialog_rules.h"

#include "platform/text.h"

namespace settings_dialog {

std::string SubjectCodeOf(const std::string& line) { return text::Copy(line, 1, 4); }

std::string ObjectCodeOf(const std::string& line) { return text::Copy(line, 6, 8); }

void StoreChoice(CntrlRecord& record, const std::string& line, const DialogChoices& choices) {
  record.SubjectList.clear();
  record.ThirdOrgList.clear();
  record.AutoSave = choices.AutoSave ? 1 : 0;
  record.ObjectCode = ObjectCodeOf(line);
  record.ObjectName = text::Copy(line, 14, 99);
  record.SubjectFolder = text::Copy(record.ObjectCode, 3, 2) + "00";
  record.SubjectList.push_back(Oblrec{1, record.ObjectCode, record.ObjectName});
  record.SummaryInObjectUnits = choices.SummaryInSubjectUnits ? 0 : 1;
  record.AutoArchive = choices.AutoArchive ? 1 : 0;
}

}  // namespace settings_dialog
