// The main menu's "EXCEL", and the Excel window shown as it was left.
#include <string>

#include "model/settings.h"
#include "model/work_files.h"
#include "platform/text.h"
#include "services/excel_window.h"
#include "toolkit/dialogs.h"
#include "ui/main_window.h"

// Saves the settings and offers the changed tables of the selector's object for saving,
// then opens the Excel window over the selector's lines.
void TForm1::EXCEL2Click() {
  const std::string selectorText = SelectorText();
  if (!selectorText.empty()) {
    SaveSettings(SettingsPath);
    const std::string path = ObjectWorkFile(SelectorCode());
    if (DataChanged == 1) {
      const std::string question =
          "Текущий объект "_w + selectorText + " редактировался и не сохранен. Сохранить? да, нет "_w;
      if (dialogs::MessageDlg(question, dialogs::MsgType::Information, dialogs::MsgButtons::YesNo) ==
          dialogs::MsgResult::Yes) {
        WriteWorkFile(path);
        DataChanged = 0;
      }
    }
  }
  Form24->SetUpFromMainWindow(static_cast<std::uint8_t>(Level), WorkFileExt, YearCaption1, YearCaption2,
                              SelectorLines(), selectorText);
  Form24->ShowModal();
}

void TForm1::Word1Click() { Form24->ShowModal(); }
