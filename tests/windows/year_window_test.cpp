/*
 * Checks the year rules as plain functions, then drives the year window the way an operator would.
 * The fixture fixes the clock, gives each test its own program folder and maps drive D: onto a
 * folder inside it, so a test first lays out folders and date and only then creates the form. From
 * there a change of year, drive or browsed folder leads to a new check, whose result is read from
 * the folder box, the warning text and the state of Button1. Notices land in the scripted dialogs,
 * where their number matters as much as their text.
 */
#include "ui/year_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "start_windows_support.h"
#include "support/program_dir.h"
#include "toolkit/colors.h"
#include "toolkit/controls.h"
#include "toolkit/path_edits.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"
#include "ui/first_run_window.h"
#include "ui/year_window_rules.h"

namespace {

const std::string kOldNsiMessage =
    "В связи с изменением имени спр. slv_Org настройка по НСИ Sylvar прежних лет не проходит! Если сильно надо "
    "-сделайте копию  Sylvar и переименуйте  slv_Org.dbf в slv_Org_11.dbf. ПРИ РАБОТЕ С БД Sylvar12_11 ВСЁ КАК "
    "ОБЫЧНО!!!"_w;

datetime::DateTime Day(int year, int month, int day) { return {year, month, day, 10, 0, 0}; }

// A year window created in a fresh program folder on the given date, with drive D: mapped
// onto a folder of its own.
class YearWindowTest : public ::testing::Test {
 protected:
  // A day in May proposes 2013, the year for which most lookups here make a folder; from October
  // the proposal would be 2014.
  void SetUp() override { datetime::SetNowForTesting(Day(2013, 5, 14)); }
  void TearDown() override { datetime::SetNowForTesting(std::nullopt); }

  // For "13" this makes Sylvar13_11/NSI13_11 under the folder that stands for drive D:. Call it
  // before the drive or year is chosen, because the lookup runs at that moment.
  void MakeNsi(const std::string& yy) {
    std::filesystem::create_directories(driveD_ / ("Sylvar" + yy + "_11") / ("NSI" + yy + "_11"));
  }
  // The year and the drive are taken here, so a test that needs another date or mapping sets it
  // before this call.
  std::unique_ptr<TForm3> Create() {
    auto form = std::make_unique<TForm3>();
    form->FormCreate();
    return form;
  }
  void ChooseDrive(TForm3& form, int item) { ClickRadioItem(form.RadioGroup2, item); }

  // The order of these members matters: driveD_ is built from dir_ and mapD_ from driveD_.
  // Destruction runs backwards, so the mapping ends before the program folder object goes.
  ScopedProgramDir dir_;
  std::filesystem::path driveD_ = dir_.FsPath() / "driveD";
  ScopedDrive mapD_{'D', text::Utf8ToCp1251(driveD_.string())};
  dialogs::ScriptedDialogs dialogs_;
};

// From October the year after is proposed, and the result is then held within 2012 to 2028: 2009
// is raised to 2012, and October 2028 would give 2029 but stays at 2028.
TEST(YearRulesTest, TheStartYearIsNextYearFromOctoberWithinTheBoxRange) {
  const struct {
    datetime::DateTime today;
    int year;
  } cases[] = {{Day(2013, 9, 30), 2013}, {Day(2013, 10, 1), 2014}, {Day(2013, 12, 31), 2014},
               {Day(2013, 1, 1), 2013},  {Day(2009, 6, 1), 2012},  {Day(2028, 10, 1), 2028}};
  for (const auto& c : cases) EXPECT_EQ(year_rules::StartYear(c.today), c.year) << c.today.year << "-" << c.today.month;
}

TEST(YearRulesTest, TwoDigitYearsAndFolderNames) {
  EXPECT_EQ(year_rules::TwoDigitYear(2013), "13");
  EXPECT_EQ(year_rules::TwoDigitYear(2010), "10");
  // An unfinished year loses its first two digits like a full one, so 201 leaves "1" and 20 leaves
  // nothing. Such values do occur while a year is being typed.
  EXPECT_EQ(year_rules::TwoDigitYear(201), "1");
  EXPECT_EQ(year_rules::TwoDigitYear(20), "");
  EXPECT_EQ(year_rules::NsiFolder("C:/", "13", "_11"), "C:/Sylvar13_11/NSI13_11");
  EXPECT_EQ(year_rules::BaseFolder("D:/", "12", "_11"), "D:/Sylvar12_11");
}

TEST_F(YearWindowTest, SetUpShowsTheYearOfTheDateAndTheDriveOfTheProgramFolder) {
  datetime::SetNowForTesting(Day(2013, 10, 1));
  auto form = Create();
  EXPECT_EQ(form->Caption(), "Год учета"_w);
  EXPECT_EQ(form->SpinEdit1->Value(), 2014);
  EXPECT_EQ(form->YearYY, "14");
  EXPECT_EQ(form->ProgramDir, dir_.Path());
  EXPECT_EQ(form->DriveRoot, "C:/");
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), 0);
  EXPECT_TRUE(form->RadioGroup2->isEnabled());
  EXPECT_EQ(form->TableSetCode, 0);
}

TEST_F(YearWindowTest, AProgramFolderOnDriveDOrLaterDecidesTheDriveChoice) {
  {
    // For this block D: stands for the program folder itself instead of the fixture's driveD, so
    // the form finds its own folder on D: and selects item 1.
    ScopedDrive onD('D', dir_.Path());
    auto form = Create();
    EXPECT_EQ(form->DriveRoot, "D:/");
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 1);
    EXPECT_TRUE(form->RadioGroup2->isEnabled());
  }
  // The choice offers no item for E:, so it is disabled and stays on item 0 while DriveRoot still
  // follows the program folder.
  ScopedDrive onE('E', dir_.Path());
  auto form = Create();
  EXPECT_EQ(form->DriveRoot, "E:/");
  EXPECT_FALSE(form->RadioGroup2->isEnabled());
  EXPECT_EQ(form->RadioGroup2->ItemIndex(), 0);
}

TEST_F(YearWindowTest, TheLookupFindsTheNsiFolderOfTheYearOnTheChosenDrive) {
  MakeNsi("13");
  auto form = Create();
  EXPECT_EQ(form->NsiDir, "");  // drive C: holds no databases
  EXPECT_EQ(form->DirectoryEdit1->Text(), "НСИ не найдена"_w);
  EXPECT_EQ(BoxColor(form->DirectoryEdit1), ToQColor(vcl::clYellow));
  EXPECT_FALSE(form->Button1->isEnabled());
  EXPECT_FALSE(form->Edit1->isHidden());
  EXPECT_EQ(form->Edit1->text(), ToQ("год не соответствует заданному"_w));

  // Item 1 is drive D:. Choosing it repeats the lookup at once, which clears the warning and
  // enables the button without any further action.
  ChooseDrive(*form, 1);
  EXPECT_EQ(form->DriveRoot, "D:/");
  EXPECT_EQ(form->NsiDir, "D:/Sylvar13_11/NSI13_11");
  EXPECT_EQ(form->DirectoryEdit1->Text(), "D:/Sylvar13_11/NSI13_11");
  EXPECT_EQ(form->DirectoryEdit1->InitialDir(), "D:/Sylvar13_11/NSI13_11");
  EXPECT_EQ(BoxColor(form->DirectoryEdit1), ToQColor(vcl::clWindow));
  EXPECT_TRUE(form->Button1->isEnabled());
  EXPECT_TRUE(form->Edit1->isHidden());

  // Stepping the year also repeats the lookup, in both directions, and a missing folder shows only
  // in the window: no dialog appears.
  form->SpinEdit1->stepBy(1);  // 2014: no NSI folder
  EXPECT_EQ(form->YearYY, "14");
  EXPECT_EQ(form->NsiDir, "");
  EXPECT_FALSE(form->Button1->isEnabled());
  form->SpinEdit1->stepBy(-1);
  EXPECT_TRUE(form->Button1->isEnabled());
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(YearWindowTest, TheArrowsKeepTheRangeButATypedYearIsTakenAsItStands) {
  // November 2028 would propose 2029, so the box starts at its upper limit and a step up has
  // nowhere to go.
  datetime::SetNowForTesting(Day(2028, 11, 2));
  auto form = Create();
  form->SpinEdit1->stepBy(1);
  EXPECT_EQ(form->SpinEdit1->Value(), 2028);
  form->SpinEdit1->SetValue(2012);
  form->SpinEdit1->stepBy(-1);
  EXPECT_EQ(form->SpinEdit1->Value(), 2012);
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(YearWindowTest, TypingAYearUpTo2011WarnsOnceItIsCompleteAndLooksTheYearUp) {
  MakeNsi("10");
  auto form = Create();
  ChooseDrive(*form, 1);
  // With the old year selected, the first key replaces it, so the box passes through 2, 20 and 201
  // before it reads 2010.
  form->SpinEdit1->selectAll();
  QTest::keyClicks(form->SpinEdit1, "2010");
  // 2, 20 and 201 are a year being typed; 2010 is complete.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, kOldNsiMessage);
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Information);
  EXPECT_EQ(dialogs_.messages[0].buttons, dialogs::MsgButtons::Ok);
  EXPECT_EQ(form->SpinEdit1->Value(), 2010);
  EXPECT_EQ(form->YearYY, "10");
  EXPECT_EQ(form->NsiDir, "D:/Sylvar10_11/NSI10_11");
  EXPECT_TRUE(form->Button1->isEnabled());

  form->SpinEdit1->selectAll();
  QTest::keyClick(form->SpinEdit1, Qt::Key_Backspace);  // no number: the box reads as 2012
  EXPECT_EQ(form->SpinEdit1->Value(), 2012);
  EXPECT_EQ(form->YearYY, "12");
  EXPECT_EQ(dialogs_.messages.size(), 1u);
}

// Typed key by key over the proposed year into the shown window: the notice comes once,
// when the typed year is complete or when the operator leaves the box with Tab.
TEST_F(YearWindowTest, ATypedYearUpTo2011IsNoticedOnceWhenCompleteOrLeft) {
  const struct {
    const char* typed;
    // Running totals, one for each key typed, not the notices that key alone brought. For "2010"
    // the fourth key raises the total from 0 to 1.
    std::vector<std::size_t> noticesAfterEachKey;
    // For "201" this is 1 although typing gave 0: leaving the box settles the unfinished year,
    // which is below 2012. For "2015" it stays 0.
    std::size_t noticesAfterLeaving;
  } cases[] = {
      {"2015", {0, 0, 0, 0}, 0},
      {"2010", {0, 0, 0, 1}, 1},
      {"1999", {0, 0, 0, 1}, 1},
      {"201", {0, 0, 0}, 1},
      {"2", {0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The recorded messages belong to the fixture and outlive each form, so they are emptied
    // before every case.
    dialogs_.messages.clear();
    auto form = Create();
    form->show();
    form->activateWindow();
    // Tab moves the focus only in an active window, and the notice on leaving depends on the box
    // really losing focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->SpinEdit1->setFocus(Qt::MouseFocusReason);
    form->SpinEdit1->selectAll();
    for (std::size_t i = 0; c.typed[i] != 0; ++i) {
      QTest::keyClick(form->SpinEdit1, c.typed[i]);
      EXPECT_EQ(dialogs_.messages.size(), c.noticesAfterEachKey[i]) << "after key " << i + 1;
    }
    EXPECT_EQ(form->SpinEdit1->Text(), c.typed);
    QTest::keyClick(form->SpinEdit1, Qt::Key_Tab);
    EXPECT_FALSE(form->SpinEdit1->hasFocus());
    EXPECT_EQ(dialogs_.messages.size(), c.noticesAfterLeaving);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);  // back and away again: no second notice
    ASSERT_TRUE(form->SpinEdit1->hasFocus());
    QTest::keyClick(form->SpinEdit1, Qt::Key_Tab);
    EXPECT_EQ(dialogs_.messages.size(), c.noticesAfterLeaving);
    for (const dialogs::Message& m : dialogs_.messages) EXPECT_EQ(m.text, kOldNsiMessage);
  }
}

TEST_F(YearWindowTest, TheArrowKeysOfATypedOldYearGoBackIntoTheRangeWithoutANotice) {
  auto form = Create();
  form->SpinEdit1->selectAll();
  QTest::keyClicks(form->SpinEdit1, "2010");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  // One up from 2010 would be 2011, still below the range, so the box goes to 2012. The next key
  // down then finds it at the lower limit.
  QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
  EXPECT_EQ(form->SpinEdit1->Value(), 2012);
  QTest::keyClick(form->SpinEdit1, Qt::Key_Down);
  EXPECT_EQ(form->SpinEdit1->Value(), 2012);
  EXPECT_EQ(dialogs_.messages.size(), 1u);
}

TEST_F(YearWindowTest, ABrowsedFolderPassesOnlyWhenItExistsAndNamesTheYearsNsi) {
  MakeNsi("13");
  // This folder exists but carries year 12, so it separates a wrong name from a missing folder,
  // which the second case covers.
  std::filesystem::create_directories(driveD_ / "Other" / "NSI12_11");
  auto form = Create();
  ChooseDrive(*form, 1);
  const struct {
    std::string folder;
    bool passes;
  } cases[] = {
      {text::Utf8ToCp1251((driveD_ / "Other" / "NSI12_11").string()), false},
      {text::Utf8ToCp1251((driveD_ / "Other" / "NSI13_11").string()), false},  // does not exist
      {text::Utf8ToCp1251((driveD_ / "Sylvar13_11" / "NSI13_11").string()), true},
  };
  for (const auto& c : cases) {
    dialogs_.NextFolder(c.folder);
    form->DirectoryEdit1->Button()->click();
    // The box shows the chosen folder even when it is refused; only the colour, the warning and
    // the button tell the difference.
    EXPECT_EQ(form->DirectoryEdit1->Text(), c.folder);
    EXPECT_EQ(form->Button1->isEnabled(), c.passes) << c.folder;
    EXPECT_EQ(form->Edit1->isHidden(), c.passes) << c.folder;
    EXPECT_EQ(BoxColor(form->DirectoryEdit1), c.passes ? ToQColor(vcl::clWindow) : ToQColor(vcl::clYellow)) << c.folder;
    if (!c.passes) {
      EXPECT_EQ(form->Edit1->text(), ToQ("год не соответствует заданному"_w));
    }
  }
  // The first request shows where browsing starts: in the folder found by the lookup.
  EXPECT_EQ(dialogs_.folderRequests.front(), "D:/Sylvar13_11/NSI13_11");
  // The browsed folder is only tested; the lookup's folder stays the one that is used.
  EXPECT_EQ(form->NsiDir, "D:/Sylvar13_11/NSI13_11");
}

TEST_F(YearWindowTest, TheCurrentDriveBoxTakesTheProgramFoldersDriveAndTellsTheFirstRunWindow) {
  TTestForm firstRun;
  // The global points to a local object, so it is set back to null before the test ends.
  TestForm = &firstRun;
  auto form = Create();
  ChooseDrive(*form, 1);
  form->CheckBox1->click();
  EXPECT_EQ(form->DriveRoot, "C:/");
  EXPECT_TRUE(form->RadioGroup2->isHidden());
  EXPECT_EQ(firstRun.UseCurrentDrive, 1);
  form->CheckBox1->click();
  // Clearing the box returns to the drive chosen earlier, D:, which the hidden radio group has
  // kept.
  EXPECT_EQ(form->DriveRoot, "D:/");
  EXPECT_FALSE(form->RadioGroup2->isHidden());
  EXPECT_EQ(firstRun.UseCurrentDrive, 0);
  TestForm = nullptr;
}

}  // namespace
