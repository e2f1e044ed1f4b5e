// The main menu commands: exit with its saving steps, the archive, colours, options, and
// the views of the sampling log and the settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "model/grid_colors.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "tool_windows_fixture.h"
#include "toolkit/draw_grid.h"
#include "ui/main_window_rules.h"

namespace {

using Lines = std::vector<std::string>;

// A column-widths file with a different width in every column.
std::string WidthsFile() {
  std::string text;
  const int cols[] = {18, 17, 10, 6, 12};
  for (int tab = 0; tab < 5; ++tab) {
    for (int c = 0; c < cols[tab]; ++c) {
      const std::string width = std::to_string(20 + tab * 20 + c);
      text += std::string(4 - width.size(), ' ') + width;
    }
    text += "\r\n";
  }
  return text;
}

class MainWindowCommandsTest : public ToolWindowsTest {
 protected:
  // Chooses a menu command that shows the file viewer modally, closes the viewer with its
  // "Выход", and returns its caption and lines as they were shown.
  std::pair<std::string, Lines> ViewerShownBy(TMenuItem* command) {
    std::pair<std::string, Lines> shown;
    QTimer::singleShot(0, [&shown] {
      shown = {Form25->Caption(), Form25->Memo1->Lines()};
      Form25->N2->trigger();
    });
    command->trigger();
    return shown;
  }
  std::string File(const char* name) { return dir_.File(name); }
};

TEST_F(MainWindowCommandsTest, ExitSavesColoursWidthsWorkFileAndSettingsThenCloses) {
  files::WriteFileAtomic(File("collst.txt"), WidthsFile());
  Settings.Level = 2;
  Settings.YearYY = "13";
  Settings.NoStartHints = 1;
  Settings.RezDir = "D:/old/REZ";
  WriteSettingsFile();
  Start();
  GridColors = {1, 2, 3, 4, 5};
  WorkingSet.Right(1).At(1, 1) = 42;
  form_->DataChanged = 1;
  form_->N3->trigger();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(files::ReadFileBytes(File("color.lst")), "1\r\n2\r\n3\r\n4\r\n5\r\n");
  EXPECT_EQ(files::ReadFileBytes(File("collst.txt")), WidthsFile());
  EXPECT_EQ(files::ReadFileBytes(files::JoinPath(Settings.RezDir, "temp.013")), WorkFileBytes(WorkingSet));
  // The years and the hidden DOS summary come from the activation, the folders from the
  // program folder; the rest is the file as it was.
  const std::string dir = text::Cp1251ToUtf8(dir_.Path());
  EXPECT_EQ(text::Cp1251ToUtf8(files::ReadFileBytes(File(SettingsFileName))),
            "2\r\n0\r\n0\r\n0\r\n2012\r\n2013\r\n13\r\n\r\n0\r\n\r\n1\r\n0\r\n0\r\n\r\n1\r\n"
            "Версия 6.06.#10  12/02/2013\r\n\r\n\r\n\r\n" +
                dir + "/REZ\r\n" + dir + "/TXT\r\n0\r\n0\r\n0\r\n");
  EXPECT_TRUE(Seen(dialogs_).empty());
}

TEST_F(MainWindowCommandsTest, ExitLeavesAnUnchangedWorkFileAlone) {
  Start();
  form_->DataChanged = 0;
  form_->N3->trigger();
  EXPECT_FALSE(files::FileExists(files::JoinPath(Settings.RezDir, "temp.013")));
  EXPECT_TRUE(files::FileExists(File(SettingsFileName)));
}

TEST_F(MainWindowCommandsTest, AFailedStepOfExitKeepsTheWindowOpenAndSkipsTheRest) {
  Start();
  form_->DataChanged = 1;
  files::FailNthWriteForTesting(1);  // the colour file
  form_->N3->trigger();
  files::FailNthWriteForTesting(0);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(files::FileExists(File("collst.txt")));
  EXPECT_FALSE(files::FileExists(files::JoinPath(Settings.RezDir, "temp.013")));
  EXPECT_FALSE(files::FileExists(File(SettingsFileName)));
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0].text, "Disk full.\n" + File("color.lst"));
}

// How the operator ends the program, and what fails on the way out.
struct FailedExitCase {
  const char* name;
  bool readOnlySettings;  // else the work file's write fails with a full disk
  dialogs::MsgResult answer;
  bool byCloseButton;  // else by "Выход"
};

void PrintTo(const FailedExitCase& c, std::ostream* os) { *os << c.name; }

class FailedExitTest : public MainWindowCommandsTest, public ::testing::WithParamInterface<FailedExitCase> {};

// A failed saving step shows its error with the file and asks; Yes ends the program without
// the remaining steps, No keeps it open with the tables and their change, and the next
// exit saves what is left.
TEST_P(FailedExitTest, ShowsTheErrorWithTheFileThenYesEndsAndNoKeepsEverything) {
  const FailedExitCase& c = GetParam();
  StartWithObject("11000000", "Область"_w);
  const std::string settingsFile = File(SettingsFileName);
  const std::string workFile = files::JoinPath(Settings.RezDir, "11000000.013");
  const std::string settingsBefore = files::ReadFileBytes(settingsFile);
  WorkingSet.Right(1).At(1, 1) = 42;
  form_->DataChanged = 1;
  GridColors = {1, 2, 3, 4, 5};
  namespace fs = std::filesystem;
  // The settings file is the last step; the work file's write comes after colours and widths.
  if (c.readOnlySettings)
    fs::permissions(dir_.FsPath() / "mnc2000.cnf", fs::perms::owner_read | fs::perms::group_read);
  else
    files::FailNthWriteForTesting(3);
  dialogs_.Answer(dialogs::MsgResult::Ok);  // the error box
  dialogs_.Answer(c.answer);
  const auto exit = [&] { c.byCloseButton ? (void)form_->close() : form_->N3->trigger(); };
  exit();
  files::FailNthWriteForTesting(0);

  const std::string failed =
      c.readOnlySettings ? "File access denied.\n" + settingsFile : "Disk full.\n" + workFile;
  EXPECT_EQ(Seen(dialogs_),
            (Lines{"error ok: " + text::Cp1251ToUtf8(failed),
                   "confirmation yes/no, default no: Сохранение при выходе не выполнено. Завершить работу "
                   "программы без остальных шагов сохранения?"}));
  EXPECT_EQ(files::ReadFileBytes(File("color.lst")), "1\r\n2\r\n3\r\n4\r\n5\r\n");
  EXPECT_EQ(files::ReadFileBytes(settingsFile), settingsBefore);
  EXPECT_EQ(files::FileExists(workFile), c.readOnlySettings);
  EXPECT_EQ(form_->isVisible(), c.answer == dialogs::MsgResult::No);
  if (c.answer != dialogs::MsgResult::No) return;

  EXPECT_EQ(form_->DataChanged, c.readOnlySettings ? 0 : 1);
  EXPECT_EQ(WorkingSet.Right(1).At(1, 1), 42);
  fs::permissions(dir_.FsPath() / "mnc2000.cnf", fs::perms::owner_write, fs::perm_options::add);
  exit();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(dialogs_.messages.size(), 2u);
  TableSet written;
  ASSERT_TRUE(ReadWorkFileInto(written, workFile));
  EXPECT_EQ(written.Right(1).At(1, 1), 42);
  EXPECT_NE(files::ReadFileBytes(settingsFile), settingsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Exit, FailedExitTest,
    ::testing::Values(FailedExitCase{"ReadOnlySettingsNo", true, dialogs::MsgResult::No, false},
                      FailedExitCase{"ReadOnlySettingsYes", true, dialogs::MsgResult::Yes, true},
                      FailedExitCase{"FullDiskWorkFileNo", false, dialogs::MsgResult::No, true},
                      FailedExitCase{"FullDiskWorkFileYes", false, dialogs::MsgResult::Yes, false}),
    [](const ::testing::TestParamInfo<FailedExitCase>& info) { return std::string(info.param.name); });

// The real message boxes in place of the scripted ones while it lives.
class RealMessageBoxes {
 public:
  explicit RealMessageBoxes(dialogs::ScriptedDialogs& script) : script_(script) {
    dialogs::SetProvider(nullptr);
  }
  ~RealMessageBoxes() { dialogs::SetProvider(&script_); }

 private:
  dialogs::ScriptedDialogs& script_;
};

// The operator presses Enter in each message box as it opens, on the button that has the
// focus; the texts of the boxes, in order. A box that Enter leaves open is closed.
class EnterInEachBox {
 public:
  EnterInEachBox() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { PressEnter(); });
    timer_.start(5);
  }
  std::vector<std::string> texts;

 private:
  void PressEnter() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    if (box == pressed_) {
      box->close();
      return;
    }
    pressed_ = box;
    texts.push_back(box->text().toStdString());
    QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, Qt::Key_Return);
  }
  QTimer timer_;
  QPointer<QMessageBox> pressed_;  // null once that box is gone
};

// Enter on the error box of a failed exit step, then Enter on the question: the window stays
// open with the changed tables unsaved, and the next exit saves them.
TEST_F(MainWindowCommandsTest, EnterAfterAFailedExitStepKeepsTheWindowOpenWithNothingLost) {
  StartWithObject("11000000", "Область"_w);
  const std::string workFile = files::JoinPath(Settings.RezDir, "11000000.013");
  WorkingSet.Right(1).At(1, 1) = 42;
  form_->DataChanged = 1;
  files::FailNthWriteForTesting(3);  // the work file's write, after colours and widths
  {
    RealMessageBoxes real(dialogs_);
    EnterInEachBox operatorAtTheKeyboard;
    form_->N3->trigger();
    files::FailNthWriteForTesting(0);
    EXPECT_EQ(operatorAtTheKeyboard.texts,
              (Lines{text::Cp1251ToUtf8("Disk full.\n" + workFile),
                     "Сохранение при выходе не выполнено. Завершить работу программы без остальных шагов "
                     "сохранения?"}));
  }
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(form_->DataChanged, 1);
  EXPECT_EQ(WorkingSet.Right(1).At(1, 1), 42);
  EXPECT_FALSE(files::FileExists(workFile));
  form_->N3->trigger();
  EXPECT_FALSE(form_->isVisible());
  TableSet written;
  ASSERT_TRUE(ReadWorkFileInto(written, workFile));
  EXPECT_EQ(written.Right(1).At(1, 1), 42);
  EXPECT_TRUE(dialogs_.messages.empty());
}

// After No the work files are archived again only when one of them changed meanwhile.
TEST_F(MainWindowCommandsTest, ARetriedExitArchivesOnlyChangedWorkFilesAgain) {
  files::CreateDir(File("ARH"));
  Settings.AutoArchive = 1;
  StartWithObject("11000000", "Область"_w);
  files::WriteFileAtomic(files::JoinPath(Settings.RezDir, "11000000.013"), WorkFileBytes(WorkingSet));
  namespace fs = std::filesystem;
  const fs::path settingsFile = dir_.FsPath() / "mnc2000.cnf";
  fs::permissions(settingsFile, fs::perms::owner_read | fs::perms::group_read);
  const auto exitAt = [&](int minute) {
    datetime::SetNowForTesting(datetime::DateTime{2013, 3, 5, 14, minute, 9});
    dialogs_.Answer(dialogs::MsgResult::Ok);
    dialogs_.Answer(dialogs::MsgResult::No);
    form_->N3->trigger();
    datetime::SetNowForTesting(std::nullopt);
  };
  exitAt(7);
  EXPECT_EQ(Settings.LastArchiveStamp, "130305140709");
  exitAt(8);  // the same work files: no second archive
  EXPECT_EQ(Settings.LastArchiveStamp, "130305140709");
  EXPECT_EQ(dialogs_.messages.size(), 4u);  // each time the settings file's error and the question

  EXPECT_FALSE(TypeIntoCell(8, 3, "21").empty());  // the next exit writes a changed work file
  fs::permissions(settingsFile, fs::perms::owner_write, fs::perm_options::add);
  exitAt(9);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(Settings.LastArchiveStamp, "130305140909");
  // The archiver is not waited for; it writes each archive under a name of its own first.
  const Lines archives{"05140709.arj", "05140909.arj"};
  for (int i = 0; i < 200 && files::FindFiles(File("ARH"), "*.arj") != archives; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(files::FindFiles(File("ARH"), "*.arj"), archives);
}

TEST_F(MainWindowCommandsTest, ExitWithAutoArchiveAndNoArchiverStillSavesAndCloses) {
  Settings.AutoArchive = 1;
  WriteSettingsFile();
  Start();
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", "/nonexistent", 1);
  form_->N3->trigger();
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(Seen(dialogs_),
            Lines{"information ok: Не найден архиватор arj.exe в " + text::Cp1251ToUtf8(dir_.Path())});
  EXPECT_TRUE(files::FileExists(File(SettingsFileName)));
  EXPECT_FALSE(form_->isVisible());
}

// Ctrl+A and Ctrl+Z reach the menu while a cell is being edited; the editor keeps its text,
// and nothing is accepted until Enter.
TEST_F(MainWindowCommandsTest, MenuShortcutsActWhileACellIsBeingEdited) {
  StartWithObject("11000000", "Область"_w);
  const auto activate = [this] {
    form_->activateWindow();
    return QTest::qWaitForWindowActive(form_);
  };
  ASSERT_TRUE(activate());
  TDrawGrid* grid = form_->DrawGrid1;
  ASSERT_TRUE(grid->FocusCell(8, 3));
  QTest::keyClick(grid, Qt::Key_Return);
  QLineEdit* editor = grid->InplaceEditor();
  TypeText(editor, "34");
  const auto expectStillEditing = [&](const char* after) {
    EXPECT_TRUE(grid->EditorMode()) << after;
    EXPECT_EQ(editor->text(), "34") << after;
    EXPECT_EQ(WorkingSet.Right(1).At(1, 1), 0) << after;
    EXPECT_EQ(form_->DataChanged, 0) << after;
  };

  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(form_->CheckMode, 1);
  EXPECT_TRUE(Form19->isVisible());
  expectStillEditing("Ctrl+A on");
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form19));  // the operator comes back to the cell
  ASSERT_TRUE(activate());
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(form_->CheckMode, 0);
  EXPECT_FALSE(Form19->isVisible());
  expectStillEditing("Ctrl+A off");

  ASSERT_TRUE(activate());
  std::string viewed;
  InModalWindow(Form25, [&] { viewed = Form25->Caption(); });
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(viewed, "Просмотр файла ошибок"_w);
  expectStillEditing("Ctrl+Z");

  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(form_->Cells[3][8], "34.0");
  EXPECT_EQ(WorkingSet.Right(1).At(1, 1), 340);
}

TEST_F(MainWindowCommandsTest, TheArchiveCommandArchivesTheYearsWorkFiles) {
  files::CreateDir(File("ARH"));
  Start();
  for (const char* name : {"11020304.013", "020304.013", "11020304.012"})
    files::WriteFileAtomic(files::JoinPath(Settings.RezDir, name), name);
  datetime::SetNowForTesting(datetime::DateTime{2013, 3, 5, 14, 7, 9});
  form_->N26->trigger();
  datetime::SetNowForTesting(std::nullopt);
  EXPECT_EQ(Settings.LastArchiveStamp, "130305140709");
  const std::string archive = text::Cp1251ToUtf8(files::JoinPath(File("ARH"), "05140709.arj"));
  std::string listing;
  for (int i = 0; i < 200 && listing.find("2 files") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    listing.clear();
    if (FILE* pipe = ::popen(("arj l '" + archive + "' </dev/null 2>/dev/null").c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) listing += buffer;
      ::pclose(pipe);
    }
  }
  EXPECT_NE(listing.find("020304.013 "), std::string::npos);
  EXPECT_NE(listing.find("11020304.013 "), std::string::npos);
  EXPECT_EQ(listing.find(".012"), std::string::npos);
  EXPECT_NE(listing.find("     2 files"), std::string::npos) << listing;
}

TEST_F(MainWindowCommandsTest, ColourCommandsTakeTheChosenColourAndNothingOnCancel) {
  Start();
  const std::int32_t fixed = form_->DrawGrid1->FixedColor();
  form_->Wdtn1->trigger();  // cancelled
  EXPECT_EQ(form_->DrawGrid1->FixedColor(), fixed);
  dialogs_.NextColor(0x123456);
  form_->Wdtn1->trigger();
  EXPECT_EQ(form_->DrawGrid1->FixedColor(), 0x123456);

  GridColors = {10, 11, 12, 13, 14};
  dialogs_.NextColor(0x000020);
  form_->N20->trigger();
  dialogs_.NextColor(0x000021);
  ChooseTab(3);  // tab "04" has no sign codes: the colour goes to code 1
  form_->Selected1->trigger();
  EXPECT_EQ(GridColors, (std::array<TColor, 5>{0x20, 0x21, 12, 13, 14}));

  ChooseTab(0);
  ASSERT_TRUE(form_->DrawGrid1->FocusCell(LeftCols(1) + 2, 3));
  const int code = GridSignCode(1, 3, LeftCols(1) + 2);
  dialogs_.NextColor(0x000022);
  form_->Selected1->trigger();
  EXPECT_EQ(GridColors[code], 0x22);
  EXPECT_FALSE(files::FileExists(File("color.lst")));  // only the exit writes them
}

TEST_F(MainWindowCommandsTest, TheColourDialogOpensOnTheColourItChanges) {
  Start();
  const std::int32_t fixed = form_->DrawGrid1->FixedColor();
  GridColors = {10, 11, 12, 13, 14};
  form_->Wdtn1->trigger();
  form_->N20->trigger();
  ChooseTab(3);  // tab "04": the colour of code 1
  form_->Selected1->trigger();
  ChooseTab(0);
  ASSERT_TRUE(form_->DrawGrid1->FocusCell(LeftCols(1) + 3, 3));  // "Передано": a decrease
  ASSERT_EQ(GridSignCode(1, 3, LeftCols(1) + 3), 2);
  dialogs_.NextColor(0x000022);
  form_->Selected1->trigger();
  form_->Selected1->trigger();  // opens on the colour just chosen
  EXPECT_EQ(dialogs_.colorRequests, (std::vector<dialogs::ColorValue>{fixed, 10, 11, 12, 0x22}));
}

TEST_F(MainWindowCommandsTest, CheckMarkOptions) {
  Settings.SampleDump = 1;
  WriteSettingsFile();
  Start();
  EXPECT_TRUE(form_->N29->Checked());
  form_->N29->trigger();  // the window starts without automatic sizing: only the mark goes
  EXPECT_FALSE(form_->N29->Checked());
  EXPECT_EQ(form_->layout()->sizeConstraint(), QLayout::SetDefaultConstraint);
  form_->N29->trigger();
  EXPECT_TRUE(form_->N29->Checked());
  EXPECT_EQ(form_->layout()->sizeConstraint(), QLayout::SetFixedSize);

  EXPECT_FALSE(form_->N33->Checked());
  form_->N33->trigger();
  EXPECT_TRUE(form_->N33->Checked());
  EXPECT_EQ(Settings.SampleDump, 1);
  form_->N33->trigger();
  EXPECT_FALSE(form_->N33->Checked());
  EXPECT_EQ(Settings.SampleDump, 0);
}

TEST_F(MainWindowCommandsTest, TheSamplingLogIsViewedAndCleared) {
  Start();
  auto shown = ViewerShownBy(form_->N30);
  EXPECT_EQ(shown.first, "Просмотр файла ошибок"_w);
  EXPECT_TRUE(shown.second.empty());

  files::WriteFileAtomic(File("out.err"), "11020304 "_w + "нет кода"_w + "\r\nline 2\r\n");
  shown = ViewerShownBy(form_->N30);
  EXPECT_EQ(shown.second, (Lines{"11020304 "_w + "нет кода"_w, "line 2"}));

  form_->N32->trigger();
  EXPECT_FALSE(files::FileExists(File("out.err")));
  form_->N32->trigger();  // nothing left to delete: nothing happens
  EXPECT_TRUE(Seen(dialogs_).empty());
}

TEST_F(MainWindowCommandsTest, TheSettingsFileIsViewedAsLastSaved) {
  Start();
  SaveSettings(File(SettingsFileName));
  const std::string saved = files::ReadFileBytes(File(SettingsFileName));
  Settings.ObjectName = "changed in memory";
  const auto shown = ViewerShownBy(form_->N31);
  EXPECT_EQ(shown.first, "Просмотр файла конфигурации"_w);
  std::string joined;
  for (const std::string& line : shown.second) joined += line + "\r\n";
  EXPECT_EQ(joined, saved);

  files::DeleteFile(File(SettingsFileName));
  Form25->SetCaption("Form25");
  form_->N31->trigger();
  EXPECT_FALSE(Form25->isVisible());
  EXPECT_EQ(Form25->Caption(), "Form25");
  EXPECT_EQ(Seen(dialogs_), Lines{"error ok: Cannot open file \"" +
                                  text::Cp1251ToUtf8(File(SettingsFileName)) + "\". File not found."});
}

}  // namespace
