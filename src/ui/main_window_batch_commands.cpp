// The main menu's batch and exchange commands: batch sampling, the code catalogue editor,
// restore of a work file, and the openers of the text report, the change load and the
// per-block export windows.
#include <string>
#include <vector>

#include "database/forms/batch_sampling_window.h"
#include "database/forms/catalogue_editor_window.h"
#include "database/sampling.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/block_export_window.h"
#include "services/change_load_window.h"
#include "services/dos_export_window.h"
#include "services/restore_window.h"
#include "services/text_report_window.h"
#include "toolkit/dialogs.h"
#include "ui/main_window.h"

// "Пакетная выборка из БД Сильвар": at forestry level the batch window over the selector's
// lines, then the current object again, whose work file the batch may have rewritten (also
// when the selector names no object).
void TForm1::N23Click() {
  if (Level > 1) {
    dialogs::MessageDlg(" На уровне \"Область\" функция не поддерживается"_w, dialogs::MsgType::Information,
                        dialogs::MsgButtons::Ok);
    return;
  }
  OfferUnsavedChanges();  // the batch works in the tables in memory
  BatchFileExt = WorkFileExt;
  Form10->CheckListBox1->SetItems(SelectorLines());
  Form10->CheckAllForestries();
  Form10->ShowModal();
  SelectObject(CurrentObjectLine());
}

void TForm1::OfferUnsavedChanges() {
  if (DataChanged != 1) return;
  AskToSaveChanges(ObjectWorkFile(Settings.ObjectCode), Settings.ObjectName);
  DataChanged = 0;
}

// "Список выборки".
void TForm1::N24Click() { Form17->ShowModal(); }

// "Восстановить рабочий файл из сохраненного": the restore window for the selector's
// object, then the current object again (the selector's, when it names one), which loads
// the restored file.
void TForm1::N25Click() {
  OfferUnsavedChanges();  // saved now, they become the restore's backup
  Form27->ObjectText = SelectorText();
  Form27->SavedPath = Settings.RezDir + PathDelim + text::Copy(SelectorText(), 3, 6) + WorkFileExt;
  Form27->ShowModal();
  SelectObject(CurrentObjectLine());
}

// "Экспорт данных ": the row picking window.
void TForm1::EXCEL3Click() { Form21->ShowModal(); }

// "Экспорт данных в ДОС-формат": the current object's per-block files.
void TForm1::N28Click() {
  Form23->ObjectCode = Settings.ObjectCode;
  Form23->ShowModal();
}

// "Пакетная загрузка изменений": the change-load window over the selector's lines.
void TForm1::N22Click() {
  Form15->WorkFileExt = WorkFileExt;
  Form15->ProgramDir = ProgramDir;
  Form15->CheckListBox1->SetItems(SelectorLines());
  Form15->CheckAllForestries();
  Form15->RezDir = Settings.RezDir;
  Form15->ShowModal();
}

// "ТЕКСТ": the text report of the selector's object.
void TForm1::TEXT2Click() {
  Form5->YearCaption1 = YearCaption1;
  Form5->YearCaption2 = YearCaption2;
  Form5->Level = Level;
  Form5->ProgramDir = ProgramDir;
  Form5->ObjectCode = SelectorCode();
  Form5->ObjectName = text::Copy(SelectorText(), 9, 99);
  Form5->CheckListBox1->Clear();
  Form5->CheckListBox1->Add(Form5->ObjectName, true);
  Form5->ShowModal();
}
