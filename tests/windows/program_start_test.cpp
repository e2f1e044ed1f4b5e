// The start of the program: the windows created in order, the year window's "Ок" with and
// without a settings file, and the windows it opens one after the other.
#include "ui/run_program.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "database/data_module.h"
#include "model/settings.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "start_windows_support.h"
#include "support/program_dir.h"
#include "toolkit/controls.h"
#include "toolkit/path_edits.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"
#include "ui/first_run_window.h"
#include "ui/main_window.h"
#include "ui/whats_new_window.h"
#include "ui/year_window.h"

namespace {

namespace fs = std::filesystem;

// Window captions, used both as the keys given to operator_.On and as the entries looked for in
// operator_.shown. A caption that differs by one blank, such as the two blanks in the main
// window's, would match neither.
const std::string kWhatsNew = "Новые возможности программы динамики"_w;
const std::string kMainWindow = "КВЕЛИНОРД  2012"_w;
const std::string kFirstRun = "Установка программы Brusk2009"_w;
const std::string kHints = "Подсказки"_w;

// A program folder with drive D: holding the databases of 2012 and 2013, started on
// 14 May 2013.
class ProgramStartTest : public ::testing::Test {
 protected:
  // With the clock fixed in 2013, the previous year is 2012, so the folder names carry 12 and 13.
  // The expected values in the tests below depend on this date and on these two folders.
  void SetUp() override {
    datetime::SetNowForTesting(datetime::DateTime{2013, 5, 14, 9, 0, 0});
    fs::create_directories(driveD_ / "Sylvar12_11" / "NSI12_11");
    fs::create_directories(driveD_ / "Sylvar13_11" / "NSI13_11");
  }
  // The windows go before the settings are reset and the clock is released, so that no window
  // outlives the state it was started with.
  void TearDown() override {
    DestroyProgramWindowsForTesting();
    ResetSettingsForTesting();
    datetime::SetNowForTesting(std::nullopt);
  }
  // Saves a settings file and then resets the settings in memory, so the program has to read the
  // values back from the file. The folders point to drive C: and to 2010 and 2011 on purpose: a
  // test that later finds D: and 2012 or 2013 knows that "Ок" replaced them.
  void WriteSettings(std::uint8_t noStartHints) {
    SetDefaultSettings(dir_.Path());
    Settings.BaseDir1 = "C:/Sylvar10_11";
    Settings.BaseDir2 = "C:/Sylvar11_11";
    Settings.NoStartHints = noStartHints;
    SaveSettings(dir_.File("mnc2000.cnf"));
    ResetSettingsForTesting();
  }
  // Creates the windows, chooses drive D: and presses "Ок"; returns whether the year window ended.
  bool StartOnDriveD() {
    CreateProgramWindows();
    // The spy connects to Form3, so it can be made only after CreateProgramWindows has created the
    // windows, and it must exist before the click that ends the dialog.
    QSignalSpy ended(Form3, &QDialog::finished);
    Form3->Show();
    ClickRadioItem(Form3->RadioGroup2, 1);
    EXPECT_TRUE(Form3->Button1->isEnabled());
    Form3->Button1->click();
    // Removing the hints leaves the other windows at fixed positions, so the tests can compare
    // shown[0] and shown[1] directly.
    std::erase(operator_.shown, kHints);  // the main window's first refresh shows the hints
    return ended.count() == 1 && !Form3->isVisible();
  }

  // The order of these members matters: driveD_ is built from dir_, and mapD_ from driveD_.
  // Destruction runs the other way, so the drive mapping goes before the folder it points to.
  ScopedProgramDir dir_;
  fs::path driveD_ = dir_.FsPath() / "driveD";
  ScopedDrive mapD_{'D', text::Utf8ToCp1251(driveD_.string())};
  dialogs::ScriptedDialogs dialogs_;
  ModalOperator operator_;
};

TEST_F(ProgramStartTest, TheWindowsAreCreatedInOrderAndOnlyTheYearWindowIsShown) {
  WriteSettings(1);
  CreateProgramWindows();
  // The what's-new window is created after the main window has loaded the settings.
  EXPECT_TRUE(Form28->CheckBox1->isChecked());
  EXPECT_EQ(Form1->SettingsPath, dir_.File("mnc2000.cnf"));
  EXPECT_EQ(DataModule2->DBase3Plus1->FileName, "");
  EXPECT_EQ(DataModule2->DBase3Plus1->OwnedCount(), 1u);  // its OnCreate ran once
  for (const char* name : {"REZ", "TXT", "ARH"}) EXPECT_TRUE(fs::is_directory(dir_.FsPath() / name)) << name;
  // Creating the windows shows none of them, not even the year window, which StartOnDriveD shows
  // with a call of its own.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << FromQ(w->windowTitle());
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ProgramStartTest, WithASettingsFileOkSetsBothDatabaseFoldersShowsWhatsNewThenTheMainWindow) {
  WriteSettings(0);
  // The text ends in a line break, yet the window is expected to hold exactly one line, without
  // the break and without an empty line after it.
  files::WriteFileAtomic(dir_.File("readme.txt"), "Что нового\r\n"_w);
  std::vector<std::string> whatsNewLines;
  operator_.On(kWhatsNew, [&](QWidget* w) {
    // The lines are copied here, while the window is open, because the checks run after it has
    // been closed.
    whatsNewLines = Form28->RichEdit1->Lines();
    w->close();
  });
  int yearSeenByMain = 0;
  operator_.On(kMainWindow, [&](QWidget* w) {
    yearSeenByMain = Form1->Year;
    w->close();
  });
  EXPECT_TRUE(StartOnDriveD());
  ASSERT_GE(operator_.shown.size(), 2u);
  EXPECT_EQ(operator_.shown[0], kWhatsNew);
  EXPECT_EQ(operator_.shown[1], kMainWindow);
  EXPECT_EQ(whatsNewLines, std::vector<std::string>{"Что нового"_w});
  EXPECT_EQ(yearSeenByMain, 2013);
  // The folder of the previous year goes to BaseDir1 and that of the current year to BaseDir2:
  // C:/Sylvar10_11 becomes D:/Sylvar12_11, and C:/Sylvar11_11 becomes D:/Sylvar13_11.
  EXPECT_EQ(Settings.BaseDir1, "D:/Sylvar12_11");
  EXPECT_EQ(Settings.BaseDir2, "D:/Sylvar13_11");
  EXPECT_EQ(Form3->YearText, "2013");
  EXPECT_EQ(Form3->PrevYearText, "2012");
  EXPECT_EQ(TestForm->PrevYearYY, "12");
  EXPECT_EQ(TestForm->YearYY, "13");
}

TEST_F(ProgramStartTest, NoStartHintsOrAnUnreadableWhatsNewLeadsStraightToTheMainWindow) {
  // With 1 the file is not asked for, so no message appears. With 0 the failed opening gives one
  // message, and the main window still follows.
  for (const std::uint8_t noStartHints : {1, 0}) {  // no readme.txt in the folder
    WriteSettings(noStartHints);
    // The operator and the dialogs belong to the fixture and keep their records between passes, so
    // the second pass would otherwise see those of the first.
    operator_.shown.clear();
    dialogs_.messages.clear();
    EXPECT_TRUE(StartOnDriveD());
    ASSERT_FALSE(operator_.shown.empty());
    EXPECT_EQ(operator_.shown[0], kMainWindow) << int(noStartHints);
    if (noStartHints == 0) {
      ASSERT_EQ(dialogs_.messages.size(), 1u);
      EXPECT_EQ(dialogs_.messages[0].text,
                "Cannot open file \"" + dir_.File("readme.txt") + "\". File not found.");
    } else {
      EXPECT_TRUE(dialogs_.messages.empty());
    }
    DestroyProgramWindowsForTesting();
    ResetSettingsForTesting();
  }
}

TEST_F(ProgramStartTest, AFirstRunOpensTheMainWindowOnlyAfterNext) {
  const struct {
    const char* ending;
    // The actions read the global TestForm when they run, not when the table is built, so they
    // reach the window created in the current pass.
    std::function<void(QWidget*)> action;
    bool mainShown;
  } cases[] = {
      {"Далее", [](QWidget*) { TestForm->Button1->click(); }, true},
      {"Отмена", [](QWidget*) { TestForm->Button2->click(); }, false},
      {"close button", [](QWidget* w) { w->close(); }, false},
  };
  for (const auto& c : cases) {
    std::string box1, box2;
    operator_.shown.clear();
    // Registered again in each pass, because the handler refers to box1, box2 and c, which end
    // with the pass.
    operator_.On(kFirstRun, [&](QWidget* w) {
      box1 = TestForm->DirectoryEdit1->Text();
      box2 = TestForm->DirectoryEdit2->Text();
      c.action(w);
    });
    EXPECT_TRUE(StartOnDriveD()) << c.ending;
    ASSERT_FALSE(operator_.shown.empty());
    EXPECT_EQ(operator_.shown[0], kFirstRun);
    EXPECT_EQ(box1, "D:/Sylvar12_11");
    EXPECT_EQ(box2, "D:/Sylvar13_11");
    const bool mainShown = operator_.shown.size() > 1 && operator_.shown[1] == kMainWindow;
    EXPECT_EQ(mainShown, c.mainShown) << c.ending;
    // Without "Далее" the folders shown in the boxes are not taken over, and the setting stays
    // empty.
    EXPECT_EQ(Settings.BaseDir1, c.mainShown ? "D:/Sylvar12_11" : "") << c.ending;
    DestroyProgramWindowsForTesting();
    ResetSettingsForTesting();
    // If the file stayed after the "Далее" pass, the "Отмена" pass would find settings and no
    // longer be a first run.
    fs::remove(dir_.FsPath() / "mnc2000.cnf");  // the main window saves it when it closes
  }
}

// The program folder is drive E:, which holds the accounting year's database only.
TEST_F(ProgramStartTest, AFirstRunOnTheCurrentDriveLooksTheDatabaseFoldersUpThere) {
  fs::create_directories(dir_.FsPath() / "Sylvar13_11" / "NSI13_11");
  ScopedDrive onE('E', dir_.Path());
  std::string box1, box2;
  operator_.On(kFirstRun, [&](QWidget* w) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));  // the lookup comes with the activation
    box1 = TestForm->DirectoryEdit1->Text();
    box2 = TestForm->DirectoryEdit2->Text();
    TestForm->Button2->click();
  });
  CreateProgramWindows();
  Form3->Show();
  // This takes the current drive instead of choosing one in RadioGroup2, and NsiDir is already set
  // before "Ок" is pressed.
  Form3->CheckBox1->click();
  EXPECT_EQ(Form3->NsiDir, "E:/Sylvar13_11/NSI13_11");
  Form3->Button1->click();
  EXPECT_EQ(operator_.shown, std::vector<std::string>{kFirstRun});
  // Drive D: still holds Sylvar12_11 from SetUp, so this message also shows that the lookup kept
  // to drive E:.
  EXPECT_EQ(box1, "Директория не найдена"_w);
  EXPECT_EQ(box2, "E:/Sylvar13_11");
}

}  // namespace
