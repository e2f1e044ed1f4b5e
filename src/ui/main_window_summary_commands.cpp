// The main menu's "Свод", "Запись на дискету" and "Свод годовых записок".
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/diskette_window.h"
#include "services/summary_window.h"
#include "services/years_summary_window.h"
#include "toolkit/dialogs.h"
#include "ui/main_window.h"

// The summary of forestries, at subject level only. Whatever happened in the window the
// tables count as changed and their difference columns are derived again; when a run wrote
// a result file, the current object's own work file is read back (the summary's result when
// the current object was the result object).
void TForm1::N13Click() {
  if (Level == 1) {
    dialogs::MessageDlg("Сохраните все файлы лесничеств и переключите уровень на ОБЛ ,а затем снова выберите СВОД"_w,
                        dialogs::MsgType::Information, dialogs::MsgButtons::Ok);
    return;
  }
  FormSvod->SetUpFromMainWindow(Settings.SummaryInObjectUnits != 0 ? 1 : 0, WorkFileExt,
                                files::JoinPath(ProgramDir, "REZ"), ComboBox1->currentIndex());
  FormSvod->ShowModal();
  DataChanged = 1;
  const std::string path = ObjectWorkFile(SelectorCode());
  ComputeDifferences();
  if (FormSvod->ResultWritten == 1 && files::FileExists(path)) ReadWorkFile(path);
  FillGrid();
  DrawGrid1->Repaint();
}

void TForm1::N18Click() {
  Form12->WorkFileExt = WorkFileExt;
  Form12->ProgramDir = ProgramDir;
  Form12->ShowModal();
}

void TForm1::N27Click() { Form22->ShowModal(); }
