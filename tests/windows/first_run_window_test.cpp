/*
 * Each test builds the first-run window over the fixture's program folder, plays the operator
 * through handler calls and button clicks, then compares the boxes, the disk and the global
 * Settings. FormCreate comes first because it makes the working folders and sets the start-up
 * values, including the suffix that FormActivate later needs for the database folder names. The
 * year fields and UseCurrentDrive are set on the form between those two calls. Messages go to the
 * scripted dialogs, so a failed start can be read back as data.
 */
#include "ui/first_run_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "start_windows_support.h"
#include "support/program_dir.h"
#include "toolkit/colors.h"
#include "toolkit/controls.h"
#include "toolkit/path_edits.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"

namespace {

namespace fs = std::filesystem;

class FirstRunWindowTest : public ::testing::Test {
 protected:
  // Settings is global, so the folders stored by the "Далее" test would otherwise still be there
  // when the next test expects empty ones.
  void TearDown() override { ResetSettingsForTesting(); }
  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
};

TEST_F(FirstRunWindowTest, EveryStartCreatesTheMissingWorkingFoldersAndKeepsTheOthers) {
  // TXT exists beforehand with a file in it, which tells a folder left alone from one deleted and
  // made again; REZ and ARH are missing.
  fs::create_directory(dir_.FsPath() / "TXT");
  std::ofstream(dir_.FsPath() / "TXT" / "kept.txt") << "x";
  TTestForm form;
  form.FormCreate();
  for (const char* name : {"REZ", "TXT", "ARH"}) EXPECT_TRUE(fs::is_directory(dir_.FsPath() / name)) << name;
  EXPECT_TRUE(fs::exists(dir_.FsPath() / "TXT" / "kept.txt"));
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(form.Caption(), "Установка программы Brusk2009"_w);
  EXPECT_EQ(form.Edit1->text(), ToQ("Первый запуск программы"_w));
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
  EXPECT_FALSE(form.Button1->isEnabled());
  EXPECT_EQ(form.BaseSuffix, "_11");
  EXPECT_EQ(form.ProgramDir, dir_.Path());
  EXPECT_EQ(form.Accepted, 0);
}

TEST_F(FirstRunWindowTest, AFolderThatCannotBeCreatedStopsTheFoldersAfterItWithTheErrorBox) {
  // A plain file named TXT blocks the folder of that name. The order is REZ, TXT, ARH, so REZ is
  // made, TXT fails and ARH is never tried.
  std::ofstream(dir_.FsPath() / "TXT") << "a file in the folder's place";
  TTestForm* form = nullptr;
  CreateForm(form);
  EXPECT_TRUE(fs::is_directory(dir_.FsPath() / "REZ"));
  EXPECT_FALSE(fs::exists(dir_.FsPath() / "ARH"));
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Error);
  EXPECT_EQ(dialogs_.messages[0].text, "File access denied.");
  delete form;
}

// The program folder lies on drive D:, which holds the previous year's database only.
TEST_F(FirstRunWindowTest, OnTheCurrentDriveTheActivationLooksBothDatabaseFoldersUp) {
  fs::create_directories(dir_.FsPath() / "GLR");
  fs::create_directories(dir_.FsPath() / "Sylvar12_11");
  // The current folder lies inside the one mapped to D:, which makes D: the current drive for the
  // lookup.
  fs::current_path(dir_.FsPath() / "GLR");
  ScopedDrive onD('D', dir_.Path());
  TTestForm form;
  form.FormCreate();
  // The looked-up name is built from year and suffix: "12" with "_11" gives D:/Sylvar12_11, which
  // exists, while "13" gives D:/Sylvar13_11, which does not, so the second box shows the not-found
  // text on yellow.
  form.PrevYearYY = "12";
  form.YearYY = "13";
  form.DirectoryEdit1->SetText("C:/Sylvar12_11");
  form.DirectoryEdit2->SetText("C:/Sylvar13_11");

  form.FormActivate();  // UseCurrentDrive 0: the boxes keep the year window's folders
  EXPECT_EQ(form.DirectoryEdit1->Text(), "C:/Sylvar12_11");

  form.UseCurrentDrive = 1;
  form.FormActivate();
  EXPECT_EQ(form.DirectoryEdit1->Text(), "D:/Sylvar12_11");
  EXPECT_EQ(BoxColor(form.DirectoryEdit1), ToQColor(vcl::clWindow));
  EXPECT_EQ(form.DirectoryEdit1->InitialDir(), "D:/Sylvar12_11");
  EXPECT_EQ(form.DirectoryEdit2->Text(), "Директория не найдена"_w);
  EXPECT_EQ(BoxColor(form.DirectoryEdit2), ToQColor(vcl::clYellow));
  EXPECT_TRUE(form.Button1->isEnabled());
}

TEST_F(FirstRunWindowTest, NextStoresBothFoldersAsTheyStandAndCancelStoresNothing) {
  TTestForm form;
  form.FormCreate();
  form.DirectoryEdit1->SetText("D:/Sylvar12_11");
  EXPECT_TRUE(form.Button1->isEnabled());  // a folder box that is filled enables "Далее"
  // The not-found text counts as ordinary box content: nothing checks it against the disk, and it
  // reaches BaseDir2 unchanged.
  form.DirectoryEdit2->SetText("Директория не найдена"_w);

  // Cancel is clicked before "Далее" on the same form, while BaseDir1 is still empty; in the other
  // order the empty check could not hold.
  form.Button2->click();
  EXPECT_EQ(form.Accepted, 0);
  EXPECT_EQ(Settings.BaseDir1, "");

  form.Button1->click();
  EXPECT_EQ(form.Accepted, 1);
  EXPECT_EQ(Settings.BaseDir1, "D:/Sylvar12_11");
  EXPECT_EQ(Settings.BaseDir2, "Директория не найдена"_w);
}

}  // namespace
