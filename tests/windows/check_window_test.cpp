// The check window beside the main window: switched by the menu and Ctrl+A, its checks,
// its protocol in the protocol window, and the saved version of the tables.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "tool_windows_fixture.h"
#include "toolkit/controls.h"
#include "toolkit/qtext.h"

namespace {

using CheckWindowTest = ToolWindowsTest;
using Lines = std::vector<std::string>;

// The heading lines of the check protocol, in UTF-8.
Lines Headings() {
  // Protocol lines are held in Windows-1251, so they are matched against "_w" literals first and
  // only the matches are converted, which lets the tests list plain UTF-8 text. Table headings
  // match by prefix because a number and sometimes a suffix follow; the heading of the cross-table
  // checks must match whole. Order and repeats are kept.
  Lines headings;
  for (const std::string& line : CheckProtocol)
    if (line.rfind("проверка таблицы"_w, 0) == 0 || line == "Увязки между таблицами"_w)
      headings.push_back(text::Cp1251ToUtf8(line));
  return headings;
}

// Opens by the menu item and closes by the key, so both routes are seen to move the same four
// things together: the window, the menu mark, CheckMode and panel 3.
TEST_F(CheckWindowTest, TheMenuItemAndCtrlASwitchTheWindowAndTheCheckMode) {
  Start();
  ASSERT_FALSE(Form19->isVisible());
  form_->N17->trigger();
  EXPECT_TRUE(Form19->isVisible());
  EXPECT_TRUE(form_->N17->Checked());
  EXPECT_EQ(form_->CheckMode, 1);
  EXPECT_EQ(Panel(3), "Проверка - Да"_w);

  // Activation is asynchronous and a window shortcut does not fire in an inactive window, so the
  // key is sent only once the wait has succeeded.
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  QTest::keyClick(form_, Qt::Key_A, Qt::ControlModifier);
  EXPECT_FALSE(Form19->isVisible());
  EXPECT_FALSE(form_->N17->Checked());
  EXPECT_EQ(form_->CheckMode, 0);
  EXPECT_EQ(Panel(3), "Проверка - Нет"_w);
}

TEST_F(CheckWindowTest, ClosedByTheWindowManagerItEndsTheCheckModeAsItsSwitchDoes) {
  Start();
  form_->N17->trigger();
  // windowHandle() is null until the native window exists, so this works only after the menu item
  // has shown the form.
  Form19->windowHandle()->close();  // Alt+F4, or a manager that ignores the missing close button
  EXPECT_FALSE(Form19->isVisible());
  EXPECT_EQ(form_->CheckMode, 0);
  EXPECT_FALSE(form_->N17->Checked());
  EXPECT_EQ(Panel(3), "Проверка - Нет"_w);

  PressStatusBar(400);  // the switch turns it on again
  EXPECT_TRUE(Form19->isVisible());
  EXPECT_EQ(form_->CheckMode, 1);
  EXPECT_TRUE(form_->N17->Checked());
  EXPECT_EQ(Panel(3), "Проверка - Да"_w);
}

TEST_F(CheckWindowTest, TheProtocolButtonIsOnFromAFullCheckUntilTheDiscrepanciesAreCleared) {
  Start();
  form_->N17->trigger();
  EXPECT_FALSE(Form19->SpeedButton4->isEnabled());
  EXPECT_TRUE(Form19->CheckBox1->isChecked() && !Form19->CheckBox1->isEnabled());
  EXPECT_TRUE(Form19->CheckBox2->isChecked() && !Form19->CheckBox2->isEnabled());
  // This 10 is the amount expected back from GetDiscrepancyCell for row 8 after the full check.
  WorkingSet.Left(1).At(8, 3) = 10;  // row 8 grows with no cause given
  CheckProtocol = {"earlier"};
  Form19->SpeedButton2->click();
  EXPECT_TRUE(Form19->SpeedButton4->isEnabled());
  // Table 4 has no heading, in line with the tab 04 case of the next test, and the stock of table
  // 2 comes after table 5, not next to table 2.
  EXPECT_EQ(Headings(),
            (Lines{"проверка таблицы 1", "проверка таблицы 2", "проверка таблицы 3", "проверка таблицы 5",
                   "проверка таблицы 2 - запасы", "Увязки между таблицами"}));
  EXPECT_EQ(CheckProtocol.front(), "проверка таблицы 1"_w);  // emptied first
  EXPECT_EQ(GetDiscrepancyCell(1, 8, LeftCols(1) + 9 + 1), 10);

  // Clearing empties the discrepancy cells and disables the button, while CheckProtocol keeps its
  // text: the two have separate lifetimes.
  Form19->SpeedButton3->click();
  EXPECT_FALSE(Form19->SpeedButton4->isEnabled());
  EXPECT_EQ(GetDiscrepancyCell(1, 8, LeftCols(1) + 9 + 1), 0);
  EXPECT_EQ(Headings().size(), 6u);  // the protocol stays
}

// Each case clicks twice: a heading that appears twice shows that this check adds to the protocol,
// where the full check empties it first.
TEST_F(CheckWindowTest, TheCurrentTableCheckAppendsTheShownTablesHeading) {
  struct Case {
    const char* what;
    int tab;
    bool stock;
    Lines headings;
  } const cases[] = {
      {"tab 01", 0, false, {"проверка таблицы 1", "проверка таблицы 1"}},
      {"tab 02 in stock view", 1, true, {"проверка таблицы 2 - запасы", "проверка таблицы 2 - запасы"}},
      {"tab 04, which has no checks", 3, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    form_->N17->trigger();
    ChooseTab(c.tab);
    if (c.stock) ClickCell(1, 2);  // the units cell switches tab "02" to the stock
    CheckProtocol.clear();
    Form19->SpeedButton1->click();
    Form19->SpeedButton1->click();
    EXPECT_EQ(Headings(), c.headings);
    EXPECT_EQ(ReconcileMode, 0);
    // Start() runs again for the next case, so the window of this pass is destroyed here and the
    // global pointer is nulled rather than left dangling.
    delete Form1;
    Form1 = nullptr;
  }
}

TEST_F(CheckWindowTest, TheProtocolShowsInTheProtocolWindowUnderItsOwnCaption) {
  Start();
  form_->N17->trigger();
  Form19->SpeedButton2->click();
  // The window is shared with other protocols, so caption, orientation, lines and the flag on the
  // main form first get values unlike the expected ones; each check below can then pass only
  // through the click.
  Form13->SetCaption("Протокол свода"_w);
  Form13->Portrait = 0;
  Form13->Memo1->SetLines({"old"});
  form_->SkipNextActivate = 0;
  Form19->SpeedButton4->click();
  EXPECT_TRUE(Form13->isVisible());
  EXPECT_EQ(Form13->Caption(), "Протокол ошибок"_w);
  EXPECT_EQ(Form13->Memo1->Lines(), CheckProtocol);
  EXPECT_EQ(Form13->Portrait, 1);
  EXPECT_EQ(form_->SkipNextActivate, 1);
  // This action gives back the caption that stood before the check protocol was shown.
  Form13->N2->trigger();
  EXPECT_EQ(Form13->Caption(), "Протокол свода"_w);
}

TEST_F(CheckWindowTest, SaveTablesWritesTheSavedVersionOfTheSelectorsObject) {
  StartWithObject("11020304", "Лесничество"_w);
  form_->N17->trigger();
  // Changed only in memory; the byte comparison below shows that the save takes the current
  // WorkingSet, this 77 included.
  WorkingSet.Right(1).At(2, 3) = 77;
  Form19->SpeedButton5->click();
  // The saved version drops the first two characters of the code: "11020304" becomes "020304",
  // followed by the year's extension.
  const std::string saved = files::JoinPath(Settings.RezDir, "020304.013");
  ASSERT_TRUE(files::FileExists(saved));
  EXPECT_EQ(files::ReadFileBytes(saved), WorkFileBytes(WorkingSet));
  EXPECT_EQ(Seen(dialogs_), Lines{"information ok: Файл сохранен = 11020304 Лесничество"});
}

// Without an object in the selector there is no object to name the saved version after.
TEST_F(CheckWindowTest, WithoutAnObjectNoSavedVersionIsWritten) {
  Start();
  form_->N17->trigger();
  dialogs_.messages.clear();
  Form19->SpeedButton5->click();
  EXPECT_FALSE(files::FileExists(files::JoinPath(Settings.RezDir, ".013")));
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Error);
  EXPECT_EQ(dialogs_.messages[0].text, "Не задан объект"_w);
}

TEST_F(CheckWindowTest, AFailedSaveShowsTheErrorAndNoSavedMessage) {
  StartWithObject("11020304", "Лесничество"_w);
  form_->N17->trigger();
  dialogs_.messages.clear();
  // Armed right before the click, since an earlier write would use up the failure, and disarmed
  // with 0 right after it so that later writes go through.
  files::FailNthWriteForTesting(1);
  Form19->SpeedButton5->click();
  files::FailNthWriteForTesting(0);
  // Exactly one message means that the "saved" note did not follow the error; the ASSERT also
  // guards the index below.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Error);
  EXPECT_EQ(dialogs_.messages[0].text, "Disk full.");
}

}  // namespace
