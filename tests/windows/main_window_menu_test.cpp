// The main window's menus as the operator finds them at start: every caption byte for byte
// (blanks included), the shortcuts, the check marks and the items that stay disabled.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

#include "main_window_fixture.h"
#include "platform/text.h"
#include "toolkit/qtext.h"

namespace {

using MainWindowMenuTest = MainWindowTest;

// One menu item, used both for what the window shows and for what a test expects, so the two lists
// compare field by field. The caption holds Windows-1251 bytes, as FromQ and the _w literals give
// them.
struct MenuEntry {
  std::string caption;
  std::string shortcut;  // "" for none
  bool checked;
  bool enabled;
};

// Reads the items in the order the menu holds them. A separator is an action too, so it would
// count as an entry with an empty caption. The shortcut is taken as portable text, which Qt keeps
// independent of platform and language, so it can be compared with a literal such as "Ctrl+A".
std::vector<MenuEntry> EntriesOf(const QMenu* menu) {
  std::vector<MenuEntry> entries;
  for (const QAction* action : menu->actions())
    entries.push_back({FromQ(action->text()), action->shortcut().toString(QKeySequence::PortableText).toStdString(),
                       action->isChecked(), action->isEnabled()});
  return entries;
}

// Compares a whole menu with its expected items position by position, so a moved item fails just
// as a changed one does. A failed ASSERT returns from this helper alone; the calling test goes on
// to its next menu.
void ExpectMenu(const QMenu* menu, const std::string& title, const std::vector<MenuEntry>& expected) {
  // Titles are Windows-1251, so they are converted to UTF-8 to be readable in a failure message.
  SCOPED_TRACE(text::Cp1251ToUtf8(title));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(FromQ(menu->title()), title);
  const std::vector<MenuEntry> shown = EntriesOf(menu);
  // The loop below indexes shown by the positions of expected, so the sizes must agree first.
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(text::Cp1251ToUtf8(expected[i].caption));
    EXPECT_EQ(shown[i].caption, expected[i].caption);
    EXPECT_EQ(shown[i].shortcut, expected[i].shortcut);
    EXPECT_EQ(shown[i].checked, expected[i].checked);
    EXPECT_EQ(shown[i].enabled, expected[i].enabled);
  }
}

TEST_F(MainWindowMenuTest, TheMainMenuShowsItsItemsAsTheResourceDefinesThem) {
  CreateWindow();
  std::vector<std::string> bar;
  for (const QAction* action : form_->MainMenu1->actions()) bar.push_back(FromQ(action->text()));
  EXPECT_EQ(bar, (std::vector<std::string>{"Настройка"_w, "Работа"_w, "Печать"_w, "Сервис"_w, "Помощь"_w,
                                           "Выход"_w}));

  ExpectMenu(form_->SettingsMenu, "Настройка"_w,
             {{"Боковик"_w, "", true, true},
              {"Конфигурация"_w, "", false, true},
              {"Выбор цвета полей  фиксированной обл."_w, "", false, true},
              {"Выбор цвета  нередактируемых полей"_w, "", false, true},
              {"Выбор цвета выбранной (Selected) ячейки"_w, "", false, true},
              {"Список выборки"_w, "", false, true},
              {"Автомасштабирование окна"_w, "", true, true},
              {"Дамп выборки из БД"_w, "", false, true},
              {"Фиксировать лесничество"_w, "", false, true}});
  ExpectMenu(form_->WorkMenu, "Работа"_w,
             {{"Выборка из БД Сильвар"_w, "", false, true},
              {"Проверка"_w, "Ctrl+A", false, true},
              {"Свод"_w, "", false, true},
              {"Запись на дискету"_w, "", false, true}});
  ExpectMenu(form_->PrintMenu, "Печать"_w, {{"EXCEL", "", false, true}, {"ТЕКСТ"_w, "", false, false}});
  // Two captions here end in a blank; trimming them on either side would break the comparison.
  ExpectMenu(form_->ServiceMenu, "Сервис"_w,
             {{"Пакетная выборка из БД Сильвар"_w, "", false, true},
              {"Пакетная загрузка изменений"_w, "", false, false},
              {"Архивировать двоичные файлы "_w, "", false, true},
              {"Экспорт данных "_w, "", false, false},
              {"Восстановить рабочий файл из сохраненного"_w, "", false, true},
              {"Экспорт данных в ДОС-формат"_w, "", false, false},
              {"Свод годовых записок"_w, "", false, false},
              {"Просмотр  ошибок выборки  из БД Сильвар"_w, "Ctrl+Z", false, true},
              {"Просмотр файла конфигурации"_w, "", false, true},
              {"Очистить файл ошибок выборки"_w, "", false, true}});
  ExpectMenu(form_->HelpMenu, "Помощь"_w, {{"О программе"_w, "", false, true}, {"Справка"_w, "", false, true}});
  ExpectMenu(form_->ExitMenu, "Выход"_w, {{"Выход"_w, "", false, true}});
}

TEST_F(MainWindowMenuTest, ThePopupMenuHoldsTheLevelItemsAndTheDisabledTextPrint) {
  CreateWindow();
  const QList<QAction*> top = form_->PopupMenu1->actions();
  // The indexing below needs four actions. Positions 0 and 3 open submenus; 1 and 2 are checked by
  // caption only.
  ASSERT_EQ(top.size(), 4);
  // Without a settings file the window starts at level 2, so "область" carries the check mark and
  // "лесничество" does not.
  ExpectMenu(top[0]->menu(), "Переключить уровень"_w, {{"область"_w, "", true, true}, {"лесничество"_w, "", false, true}});
  EXPECT_EQ(FromQ(top[1]->text()), "Выбрать объект"_w);
  EXPECT_EQ(FromQ(top[2]->text()), "Запомнить данные"_w);
  ExpectMenu(top[3]->menu(), "Печать"_w, {{"EXCEL", "", false, true}, {"TEXT", "", false, false}});
}

}  // namespace
