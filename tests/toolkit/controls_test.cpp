/*
 * Drives the toolkit's controls with simulated mouse and key events as well as with direct calls,
 * and compares what their handlers recorded with the state the controls report. Handlers append to
 * a local list or counter, which shows whether a change by the program stays silent where only the
 * operator's action should count. Texts marked _w are Windows-1251 bytes, as the controls take and
 * return them.
 */
#include "toolkit/controls.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"
#include "toolkit/scripted_dialogs.h"

namespace {

TEST(TabSetTest, OnlyTheOperatorsChoiceFiresOnChange) {
  TTabSet tabs;
  tabs.SetTabs({"01", "02", "03"});
  std::vector<int> changes;
  tabs.OnChange = [&](int tab) { changes.push_back(tab); };
  tabs.resize(300, 30);
  tabs.show();
  // This change by the program must leave the record empty, so the single 1 in it comes from the
  // click below.
  tabs.SetTabIndex(2);
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_EQ(tabs.TabIndex(), 1);
}

TEST(StatusBarTest, APressReportsItsXAndPanelsKeepTheirTexts) {
  TStatusBar bar;
  bar.SetPanels({150, 100, 80, 90});
  bar.SetPanelText(2, "Увязка -  Да"_w);
  bar.resize(600, 32);
  bar.show();
  std::vector<int> xs;
  bar.OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int) { xs.push_back(x); };
  // The handler gets x within the whole bar and no panel number; the panels end at 150 + 100 + 80
  // + 90 = 420, and a press at 444 is still reported.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(250, 10));
  QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(444, 10));
  EXPECT_EQ(xs, (std::vector<int>{250, 444}));
  EXPECT_EQ(bar.PanelText(2), "Увязка -  Да"_w);
  // An index past the four panels reads as an empty text and raises nothing.
  EXPECT_EQ(bar.PanelText(7), "");
}

TEST(MemoTest, LoadsLinesWithAnyLineEndAndAMissingFileIsTheFileOpenError) {
  ScopedProgramDir dir;
  // LF, CR LF and a lone CR each end a line here. The first LF gives an empty line, and the last
  // CR LF closes "c" without starting a sixth line. Binary mode keeps these bytes as written.
  std::ofstream(dir.FsPath() / "out.err", std::ios::binary) << "\n" << "\xE4\xE0\r\n\r\nb\rc\r\n";
  TMemo memo;
  memo.Add("Memo1");
  // Loading replaces the lines, so Memo1 is gone from the result.
  memo.LoadFromFile(dir.File("out.err"));
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"", "да"_w, "", "b", "c"}));
  try {
    memo.LoadFromFile(dir.File("mnc2000.cnf"));
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + dir.File("mnc2000.cnf") + "\". File not found");
  }
  memo.Clear();
  EXPECT_EQ(memo.Count(), 0);
  memo.Add("");
  memo.Add("x");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"", "x"}));
}

TEST(MenuItemTest, TheCheckMarkChangesOnlyWhenTheHandlerSetsIt) {
  QMenuBar bar;
  QMenu* settings = AddSubMenu(&bar, "Настройка"_w);
  TMenuItem* item = AddMenuItem(settings, "Проверка"_w, "Ctrl+A");
  item->SetChecked(false);
  std::vector<bool> seen;
  item->OnClick = [&] {
    seen.push_back(item->Checked());
    // The first click sees false and sets true; the second sees true and changes nothing. Had the
    // click itself toggled the mark, the item would end up unchecked.
    if (seen.size() == 1) item->SetChecked(!item->Checked());  // the first click toggles it
  };
  item->trigger();
  item->trigger();
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(item->Checked());
  EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+A"));
  EXPECT_EQ(settings->title(), QString::fromUtf8("Настройка"));
}

// A menu shortcut comes before the focused editor; a disabled item leaves the key to it.
TEST(MenuItemTest, AnEnabledItemsShortcutComesBeforeTheFocusedEditor) {
  QWidget window;
  auto* bar = new QMenuBar(&window);
  QMenu* work = AddSubMenu(bar, "Работа"_w);
  TMenuItem* check = AddMenuItem(work, "Проверка"_w, "Ctrl+A");
  TMenuItem* view = AddMenuItem(work, "Просмотр"_w, "Ctrl+Z");
  // Disabled, so that Ctrl+Z passes the menu by and reaches the editor.
  view->setEnabled(false);
  int checks = 0;
  check->OnClick = [&] { ++checks; };
  auto* edit = new QLineEdit(&window);
  edit->move(0, 40);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  QTest::keyClicks(edit, "34");
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(checks, 1);
  // Ctrl+A in a line edit selects all, so an empty selection shows that the editor never got the
  // key.
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_EQ(edit->text(), "34");
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);  // the editor's own undo of the typing
  EXPECT_EQ(edit->text(), "");
}

TEST(CheckListBoxTest, TheOperatorTicksALine) {
  TCheckListBox list;
  list.SetItems({"11000100 Лесничество"_w, "11000200 Другое"_w});
  list.SetChecked(1, true);
  list.resize(300, 100);
  list.show();
  const QRect row = list.visualItemRect(list.item(0));
  // Ten pixels from the left edge of the row hits the tick box and not the text beside it.
  const QPoint box(row.left() + 10, row.center().y());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box);
  EXPECT_TRUE(list.Checked(0)) << "clicked its box";
  EXPECT_TRUE(list.Checked(1));
  EXPECT_EQ(list.Item(0), "11000100 Лесничество"_w);
  EXPECT_FALSE(list.Checked(5));
}

TEST(CheckListBoxTest, OnlyTheOperatorsTickFiresOnClickCheck) {
  TCheckListBox list;
  int clicks = 0;
  list.OnClickCheck = [&] { ++clicks; };
  list.SetItems({"11000100 Лесничество"_w, "11000200 Другое"_w});
  list.Add("11000300 Третье"_w, true);
  list.SetChecked(1, true);
  // Takes away the tick that Add gave the third line, so adding, ticking and unticking by the
  // program are all covered before the counter is checked.
  list.SetChecked(2, false);
  EXPECT_EQ(clicks, 0);
  list.resize(300, 100);
  list.show();
  const QRect row = list.visualItemRect(list.item(0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(list.Checked(0));
  EXPECT_TRUE(list.Checked(1));
  EXPECT_FALSE(list.Checked(2));
}

TEST(SpinEditTest, ArrowsKeepTheRangeTypedNumbersDoNotAndOtherTextReadsAsTheMinimum) {
  TSpinEdit spin;
  spin.SetRange(2012, 2028);
  std::vector<int> values;
  // The expected record follows from the calls below: 2030 is cut to 2028, and Up at the maximum
  // reports nothing. Clearing the text reads as the minimum, 2012; typing gives 2, 20, 201 and
  // 2010; the refused x adds nothing, and the second clearing gives 2012 again.
  spin.OnChange = [&] { values.push_back(spin.Value()); };
  spin.SetValue(2030);
  EXPECT_EQ(spin.Value(), 2028);
  spin.show();
  QTest::keyClick(&spin, Qt::Key_Up);
  EXPECT_EQ(spin.Value(), 2028);
  spin.SetText("");
  QTest::keyClicks(&spin, "2010");
  EXPECT_EQ(spin.Value(), 2010) << "typed, not clamped";
  QTest::keyClicks(&spin, "x");  // refused: not a digit
  EXPECT_EQ(spin.Value(), 2010);
  spin.SetText("");
  EXPECT_EQ(spin.Value(), 2012);
  EXPECT_EQ(values, (std::vector<int>{2028, 2012, 2, 20, 201, 2010, 2012})) << "every text while typing";
}

TEST(GaugeTest, ProgressStaysInItsRange) {
  TGauge gauge;
  gauge.SetRange(0, 8);
  // 2 of 8 is 25 percent; the 20 set next is held at 8, which is 100 percent.
  gauge.AddProgress(2);
  EXPECT_EQ(gauge.PercentDone(), 25);
  gauge.SetProgress(20);
  EXPECT_EQ(gauge.Progress(), 8);
  EXPECT_EQ(gauge.PercentDone(), 100);
}

TEST(DriveComboBoxTest, ListsTheExistingDrivesInUpperCase) {
  ScopedProgramDir dir;
  ::setenv("GLRDYN_DRIVE_A", dir.Path().c_str(), 1);
  // The variable is set only while the box is constructed, so the drives have to be listed in the
  // constructor. Other drives may follow, hence the check for at least two.
  TDriveComboBox drives;
  ::unsetenv("GLRDYN_DRIVE_A");
  ASSERT_GE(drives.count(), 2);
  EXPECT_EQ(drives.itemText(0), "A:");
  EXPECT_EQ(drives.itemText(1), "C:");
  drives.setCurrentIndex(1);
  EXPECT_EQ(drives.Drive(), 'C');
}

TEST(RadioGroupTest, TheOperatorsPickFiresOnClickAndTheProgramsDoesNot) {
  TRadioGroup group("Выбрать диск"_w, {"C:", "D:"}, 2);
  int clicks = 0;
  group.OnClick = [&] { ++clicks; };
  group.SetItemIndex(0);
  EXPECT_EQ(group.ItemIndex(), 0);
  group.show();
  auto buttons = group.findChildren<QRadioButton*>();
  ASSERT_EQ(buttons.size(), 2);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  // -1 means that nothing is picked, and setting it has to clear the button that is on.
  group.SetItemIndex(-1);
  EXPECT_EQ(group.ItemIndex(), -1);
}

}  // namespace
