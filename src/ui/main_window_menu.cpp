// The main menu of TForm1: its items as the window's resource defines them, and the
// menu commands.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <string>

#include "database/sampling.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/dialogs.h"
#include "toolkit/help_viewer.h"
#include "toolkit/qtext.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/settings_dialog.h"

namespace {

// An item that carries a check mark; the mark changes only when its command sets it.
TMenuItem* AddCheckItem(QMenu* menu, const std::string& caption, bool checked) {
  // The mark given here is only the starting state; this helper adds no link to a setting, so a
  // command that changes the option has to update the mark as well.
  TMenuItem* item = AddMenuItem(menu, caption);
  item->SetChecked(checked);
  return item;
}

// Items made here still get a handler in WireMenus, so enabling one is enough to make its command
// reachable.
TMenuItem* AddDisabledItem(QMenu* menu, const std::string& caption) {
  TMenuItem* item = AddMenuItem(menu, caption);
  item->setEnabled(false);
  return item;
}

}  // namespace

// Creates the menu bar and stores its items in the form's members. WireMenus dereferences those
// pointers, so this method and BuildPopupMenu must both run first. The order of the calls is the
// order in which the items are added to their menus.
void TForm1::BuildMainMenu() {
  MainMenu1 = new QMenuBar(this);

  SettingsMenu = AddSubMenu(MainMenu1, "Настройка"_w);
  N4 = AddCheckItem(SettingsMenu, "Боковик"_w, true);
  N11 = AddMenuItem(SettingsMenu, "Конфигурация"_w);
  Wdtn1 = AddMenuItem(SettingsMenu, "Выбор цвета полей  фиксированной обл."_w);
  N20 = AddMenuItem(SettingsMenu, "Выбор цвета  нередактируемых полей"_w);
  Selected1 = AddMenuItem(SettingsMenu, "Выбор цвета выбранной (Selected) ячейки"_w);
  N24 = AddMenuItem(SettingsMenu, "Список выборки"_w);
  N29 = AddCheckItem(SettingsMenu, "Автомасштабирование окна"_w, true);
  N33 = AddCheckItem(SettingsMenu, "Дамп выборки из БД"_w, false);
  N34 = AddCheckItem(SettingsMenu, "Фиксировать лесничество"_w, false);

  WorkMenu = AddSubMenu(MainMenu1, "Работа"_w);
  N12 = AddMenuItem(WorkMenu, "Выборка из БД Сильвар"_w);
  // Built with AddMenuItem because AddCheckItem takes no shortcut; the mark is therefore set
  // separately on the next line.
  N17 = AddMenuItem(WorkMenu, "Проверка"_w, "Ctrl+A");
  N17->SetChecked(false);
  N13 = AddMenuItem(WorkMenu, "Свод"_w);
  N18 = AddMenuItem(WorkMenu, "Запись на дискету"_w);

  PrintMenu = AddSubMenu(MainMenu1, "Печать"_w);
  EXCEL2 = AddMenuItem(PrintMenu, "EXCEL");
  TEXT2 = AddDisabledItem(PrintMenu, "ТЕКСТ"_w);

  ServiceMenu = AddSubMenu(MainMenu1, "Сервис"_w);
  N23 = AddMenuItem(ServiceMenu, "Пакетная выборка из БД Сильвар"_w);
  N22 = AddDisabledItem(ServiceMenu, "Пакетная загрузка изменений"_w);
  N26 = AddMenuItem(ServiceMenu, "Архивировать двоичные файлы "_w);
  EXCEL3 = AddDisabledItem(ServiceMenu, "Экспорт данных "_w);
  N25 = AddMenuItem(ServiceMenu, "Восстановить рабочий файл из сохраненного"_w);
  N28 = AddDisabledItem(ServiceMenu, "Экспорт данных в ДОС-формат"_w);
  N27 = AddDisabledItem(ServiceMenu, "Свод годовых записок"_w);
  N30 = AddMenuItem(ServiceMenu, "Просмотр  ошибок выборки  из БД Сильвар"_w, "Ctrl+Z");
  N31 = AddMenuItem(ServiceMenu, "Просмотр файла конфигурации"_w);
  N32 = AddMenuItem(ServiceMenu, "Очистить файл ошибок выборки"_w);

  HelpMenu = AddSubMenu(MainMenu1, "Помощь"_w);
  N15 = AddMenuItem(HelpMenu, "О программе"_w);
  N16 = AddMenuItem(HelpMenu, "Справка"_w);

  ExitMenu = AddSubMenu(MainMenu1, "Выход"_w);
  N3 = AddMenuItem(ExitMenu, "Выход"_w);
}

// Creates the context menu with the form as its Qt parent, which deletes it with the form. The two
// submenus stay in local pointers because only their items are used later. The starting marks
// select "область", in line with the Level = 2 that FormCreate sets before it reads the settings.
void TForm1::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  QMenu* levels = AddSubMenu(PopupMenu1, "Переключить уровень"_w);
  N7 = AddCheckItem(levels, "область"_w, true);
  N8 = AddCheckItem(levels, "лесничество"_w, false);
  N10 = AddMenuItem(PopupMenu1, "Выбрать объект"_w);
  N6 = AddMenuItem(PopupMenu1, "Запомнить данные"_w);
  QMenu* print = AddSubMenu(PopupMenu1, "Печать"_w);
  EXCEL1 = AddMenuItem(print, "EXCEL");
  TEXT1 = AddDisabledItem(print, "TEXT");
}

// Binds the items to the form's methods. A new item needs its pointer filled by one of the build
// methods before its line here runs, since the pointer is dereferenced at once.
void TForm1::WireMenus() {
  const auto wire = [this](TMenuItem* item, void (TForm1::*handler)()) {
    // The handler is captured by value because the closure is called long after this method and
    // its local lambda are gone.
    item->OnClick = [this, handler] { (this->*handler)(); };
  };
  wire(N4, &TForm1::N4Click);
  wire(N11, &TForm1::N11Click);
  wire(Wdtn1, &TForm1::Wdtn1Click);
  wire(N20, &TForm1::N20Click);
  wire(Selected1, &TForm1::Selected1Click);
  wire(N24, &TForm1::N24Click);
  wire(N29, &TForm1::N29Click);
  wire(N33, &TForm1::N33Click);
  wire(N34, &TForm1::N34Click);
  wire(N12, &TForm1::N12Click);
  wire(N17, &TForm1::N17Click);
  wire(N13, &TForm1::N13Click);
  wire(N18, &TForm1::N18Click);
  wire(EXCEL2, &TForm1::EXCEL2Click);
  wire(TEXT2, &TForm1::TEXT2Click);
  wire(N23, &TForm1::N23Click);
  wire(N22, &TForm1::N22Click);
  wire(N26, &TForm1::N26Click);
  wire(EXCEL3, &TForm1::EXCEL3Click);
  wire(N25, &TForm1::N25Click);
  wire(N28, &TForm1::N28Click);
  wire(N27, &TForm1::N27Click);
  wire(N30, &TForm1::N30Click);
  wire(N31, &TForm1::N31Click);
  wire(N32, &TForm1::N32Click);
  wire(N15, &TForm1::N15Click);
  wire(N16, &TForm1::N16Click);
  wire(N3, &TForm1::N3Click);
  wire(N7, &TForm1::N7Click);
  wire(N8, &TForm1::N8Click);
  wire(N10, &TForm1::N10Click);
  wire(N6, &TForm1::N6Click);
  wire(TEXT1, &TForm1::TEXT1Click);
}

// ---- Commands ----

// "Выход": the saving steps, then the window closes and the program ends.
void TForm1::N3Click() {
  // False means that a saving step failed and the operator chose to stay. True also covers a
  // failed step after which the operator chose to end without the remaining ones.
  if (!SaveBeforeExit()) return;
  // Must be set before Close: closeEvent would otherwise run the saving steps a second time.
  // closeEvent clears the flag again when it lets the window close.
  exiting_ = true;
  Close();
}

// "Конфигурация": the settings dialog, then the applied subject becomes the current object
// and the window stands at subject level. "Применить" first offers the changes of the object
// current until then for saving to its own work file. A dialog closed without "Применить"
// leaves a configured current object, its tables and the selector as they were; a missing
// configuration is reported after either button.
void TForm1::N11Click() {
  Form4->NsiDir = NsiDir;
  Form4->ProgramDir = ProgramDir;
  Form4->Applied = 0;
  Form4->BeforeApply = [this] { OfferUnsavedChanges(); };
  Form4->ShowModal();
  Form4->BeforeApply = nullptr;
  const std::string line = CurrentObjectLine();  // what "Применить" stored, whatever was chosen after
  const bool valid = IsValidObjectCode(Settings.ObjectCode);
  if (valid && Form4->Applied == 0) return;
  if (valid) {
    WorkFilePath = ObjectWorkFile(Settings.ObjectCode);
    Edit1->hide();
    ComboBox1->setEnabled(true);
    ComboBox1->show();
    StandAtSubjectLevel();
    SelectObject(line);
  } else {
    dialogs::MessageDlg("Настройка не произведена! "_w, dialogs::MsgType::Information,
                        dialogs::MsgButtons::Ok);
    Edit1->show();
    ComboBox1->hide();
    WorkFilePath = ObjectWorkFile("temp");
    if (Form4->Applied == 1) NameNoObject();
  }
  FillObjectList(Level);
  FillGrid();
  SampleKeyField = "LX";
}

// The applied line named no valid object: the record then holds no object, no subject and no
// forestries of one, and the tables are those of no object, kept in "temp".
void TForm1::NameNoObject() {
  Settings.ObjectCode.clear();
  Settings.ObjectName.clear();
  Settings.SubjectList.clear();
  Settings.ForestryList.clear();
  const std::string path = ObjectWorkFile(Settings.ObjectCode);
  if (files::FileExists(path))
    ReadObjectWorkFile(path);
  else
    ClearAllTables();
}

void TForm1::N15Click() { AboutBox->ShowModal(); }

// "Справка": the contents of the program folder's help file.
void TForm1::N16Click() { help::ShowContents(files::JoinPath(ProgramDir, "h2.hlp")); }
