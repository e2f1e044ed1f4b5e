// The main window's creation, activation refresh, object lists and object switch, and
// closing with the saving steps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "main_window_fixture.h"
#include "model/grid_colors.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "toolkit/qtext.h"
#include "ui/hints_window.h"
#include "ui/year_window.h"

namespace {

const std::string kNorth = "11010101";
const std::string kSouth = "11010102";

class MainWindowLifecycleTest : public MainWindowTest {
 protected:
  // A forestry-level settings file with four forestries.
  void WriteForestrySettings(int objectIndex, const std::string& objectCode = "") {
    Settings.Level = 1;
    Settings.ObjectIndex = objectIndex;
    Settings.ObjectCode = objectCode;
    Settings.ForestryList = {{1, kNorth, '1', "Северное"_w},
                             {1, kSouth, '1', "Южное"_w},
                             {1, "11010103", '2', "Западное"_w},
                             {1, "11010104", '1', "Восточное"_w}};
    WriteSettingsFile();
  }
  std::vector<std::string> SelectorLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < form_->ComboBox1->count(); ++i) lines.push_back(FromQ(form_->ComboBox1->itemText(i)));
    return lines;
  }
  // The operator picks a line of the selector.
  void Choose(int index) {
    form_->ComboBox1->setCurrentIndex(index);
    emit form_->ComboBox1->activated(index);
  }
};

TEST_F(MainWindowLifecycleTest, AFirstStartWithoutSettingsShowsTheRedBoxAndNoObjects) {
  CreateWindow();
  EXPECT_TRUE(form_->Edit1->isVisible());
  EXPECT_EQ(FromQ(form_->Edit1->text()), "Настройка не произведена"_w);
  EXPECT_FALSE(form_->ComboBox1->isVisible());
  EXPECT_TRUE(form_->TabSet1->isVisible());
  EXPECT_EQ(Panel(0), "Загружено объектов 0"_w);
  EXPECT_EQ(Panel(1), "Уровень - ОБЛ."_w);
  EXPECT_EQ(form_->Level, 2);
  EXPECT_EQ(ModelLevel, 2);
  EXPECT_EQ(GridColors, DefaultColors);
  EXPECT_EQ(Settings.RezDir, dir_.File("REZ"));
  EXPECT_EQ(form_->SettingsPath, dir_.File("mnc2000.cnf"));
  EXPECT_EQ(ProgramDir, dir_.Path());
  Activate(2013);
  EXPECT_EQ(Panel(1), "Уровень - область"_w);
  EXPECT_EQ(form_->WorkFileExt, ".013");
  EXPECT_EQ(Settings.Year, 2013);
  EXPECT_EQ(Settings.PrevYear, 2012);
  EXPECT_EQ(form_->Cells[1][2], "2012 года"_w);
  EXPECT_EQ(form_->Cells[1][3], "2013 года"_w);
}

// A damaged settings file is reported and the start goes on as without one: the window is
// set up whole and the work files keep their folder.
TEST_F(MainWindowLifecycleTest, AnUnreadableSettingsFileIsReportedAndTheStartGoesOnAsOnAFirstRun) {
  files::WriteFileAtomic(dir_.File("mnc2000.cnf"), "Версия\r\nno number\r\n"_w);
  CreateWindow();
  EXPECT_EQ(Seen(dialogs_),
            (std::vector<std::string>{"error ok: Invalid numeric input\nФайл настроек не прочитан; "
                                      "он будет сохранен как " +
                                      text::Cp1251ToUtf8(dir_.File("mnc2000.bad")) + "."}));
  EXPECT_TRUE(form_->Edit1->isVisible());
  EXPECT_FALSE(form_->ComboBox1->isVisible());
  EXPECT_EQ(Settings.RezDir, dir_.File("REZ"));
  EXPECT_EQ(Settings.Level, 2);
  EXPECT_EQ(form_->DrawGrid1->ColCount(), 18);
  EXPECT_EQ(form_->Cells[2][1], "площадь в тыс.га"_w);
  EXPECT_EQ(Panel(0), "Загружено объектов 0"_w);
}

// A settings file cut at a line end or inside its last line is reported as it stands; the
// program starts as on a first run, and "Выход" keeps the damaged file as "mnc2000.bad"
// before it writes the new one.
TEST_F(MainWindowLifecycleTest, ASettingsFileCutAtALineEndOrInsideItsLastLineIsReportedAndKeptAsBadByExit) {
  WriteForestrySettings(1);
  const std::string whole = files::ReadFileBytes(dir_.File("mnc2000.cnf"));
  const std::string lastCode = "11010104\r\n";
  const std::string cuts[] = {
      whole.substr(0, whole.find("\r\n") + 2),                  // after the level
      whole.substr(0, whole.find("\r\n0\r\n0\r\n4\r\n") + 2),   // before the three counts
      whole.substr(0, whole.find(lastCode) + lastCode.size()),  // inside the last forestry
      // Inside the last line: the name cut after its first letter, before its CR, before its LF.
      whole.substr(0, whole.find(lastCode) + lastCode.size() + 4),
      whole.substr(0, whole.size() - 2),
      whole.substr(0, whole.size() - 1),
  };
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(std::to_string(cut.size()) + " bytes");
    files::WriteFileAtomic(dir_.File("mnc2000.cnf"), cut);
    files::WriteFileAtomic(dir_.File("mnc2000.bad"), "an older copy");
    dialogs_.messages.clear();
    CreateWindow();
    EXPECT_EQ(Seen(dialogs_), (std::vector<std::string>{"error ok: Read beyond end of file\nФайл настроек не "
                                                        "прочитан; он будет сохранен как " +
                                                        text::Cp1251ToUtf8(dir_.File("mnc2000.bad")) + "."}));
    EXPECT_TRUE(form_->Edit1->isVisible());
    EXPECT_FALSE(form_->ComboBox1->isVisible());
    EXPECT_EQ(Settings.Level, 2);
    EXPECT_EQ(files::ReadFileBytes(dir_.File("mnc2000.cnf")), cut);
    Activate();
    form_->N3->trigger();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(files::ReadFileBytes(dir_.File("mnc2000.bad")), cut);
    ResetSettingsForTesting();
    EXPECT_FALSE(LoadSettings(dir_.File("mnc2000.cnf")));
    EXPECT_EQ(Settings.Level, 2);
    TearDown();
    SetUp();
    WriteForestrySettings(1);
  }
}

TEST_F(MainWindowLifecycleTest, AnUnreadableColourFileIsReportedAndTheWindowStartsWithTheDefaultColours) {
  WriteForestrySettings(1);
  files::WriteFileAtomic(dir_.File("color.lst"), "255\r\nred\r\n");
  CreateWindow();
  EXPECT_EQ(Seen(dialogs_), (std::vector<std::string>{"error ok: Invalid numeric input."}));
  EXPECT_EQ(GridColors, DefaultColors);
  EXPECT_EQ(form_->Level, 1);
  EXPECT_EQ(Settings.RezDir, dir_.File("REZ"));
  EXPECT_EQ(form_->ComboBox1->count(), 4);
  EXPECT_EQ(form_->DrawGrid1->ColCount(), 18);
}

TEST_F(MainWindowLifecycleTest, TheHintsComeAtEachActivationUntilTheirBoxIsTicked) {
  CreateWindow();
  // The window's first activation, with the hints off, so that the hints' closing is a
  // modal window's closing and runs nothing.
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  Form26->CheckBox1->setChecked(false);
  int shown = 0;
  // The operator closes the hints once they are up, ticking the box or not.
  const auto closeHints = [&shown](bool tick) {
    QTimer::singleShot(0, [&shown, tick] {
      if (!Form26->isVisible()) return;
      ++shown;
      if (tick) Form26->CheckBox1->setChecked(true);
      Form26->Close();
    });
  };
  closeHints(false);
  Activate();
  closeHints(false);
  Activate();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(Settings.NoStartHints, 0);
  closeHints(true);
  Activate();
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(Settings.NoStartHints, 1);
  Activate();
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(form_->NsiDir, dir_.File("NSI13_11"));
}

// The selector shows the object that the refresh loads, found by its code: a kept position
// that names another forestry (or none) is no reason to show another one.
TEST_F(MainWindowLifecycleTest, ForestryLevelSelectsTheCurrentObjectsLine) {
  WriteForestrySettings(1, "11010104");
  WorkingSet.Left(1).At(1, 1) = 104;
  WriteWorkFileOf("11010104");
  ResetTableStoreForTesting();
  CreateWindow();
  EXPECT_EQ(form_->Level, 1);
  EXPECT_EQ(ModelLevel, 1);
  EXPECT_EQ(form_->UnitCaption, "площадь в га"_w);
  EXPECT_EQ(form_->ComboBox1->currentIndex(), 3);
  EXPECT_EQ(Panel(0), "Загружено объектов 4"_w);
  EXPECT_TRUE(form_->ComboBox1->isVisible());
  EXPECT_FALSE(form_->Edit1->isVisible());
  Activate();
  EXPECT_EQ(FromQ(form_->ComboBox1->currentText()), "11010104 Восточное"_w);
  EXPECT_EQ(form_->WorkFilePath, dir_.File("REZ/11010104.013"));
  EXPECT_EQ(form_->Cells[3][2], "104");
  for (const std::string code : {"11010000", "11020101", ""}) {  // a subject, another one's forestry, none
    SCOPED_TRACE("current object " + code);
    TearDown();
    SetUp();
    WriteForestrySettings(3, code);
    CreateWindow();
    Activate();
    EXPECT_EQ(form_->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form_->ComboBox1->currentText(), "");
    EXPECT_EQ(form_->ComboBox1->count(), 4);
  }
}

TEST_F(MainWindowLifecycleTest, ChoosingAnObjectLoadsItsWorkFileOrClearsTheTables) {
  WriteForestrySettings(0);
  WorkingSet.Left(1).At(1, 1) = 4321;
  WriteWorkFileOf(kSouth);
  ResetTableStoreForTesting();
  CreateWindow();
  Activate();
  Choose(1);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(Settings.ObjectCode, kSouth);
  EXPECT_EQ(Settings.ObjectName, "Южное"_w);
  EXPECT_EQ(Settings.ObjectIndex, 1);
  EXPECT_EQ(form_->WorkFilePath, dir_.File("REZ/11010102.013"));
  EXPECT_EQ(form_->Cells[3][2], "4321");
  ResetSettingsForTesting();
  ASSERT_FALSE(LoadSettings(dir_.File("mnc2000.cnf")));
  EXPECT_EQ(Settings.ObjectIndex, 1);
  EXPECT_EQ(Settings.ObjectCode, kSouth);

  Choose(3);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text,
            dir_.File("REZ/11010104.013") + " Данных нет. Следует произвести выборку из БД ГЛР"_w);
  EXPECT_EQ(dialogs_.messages[0].buttons, dialogs::MsgButtons::Ok);
  EXPECT_EQ(GetCell(1, 1, 1), 0);
  EXPECT_EQ(form_->Cells[3][2], "");
}

// A work file shorter than a work file (cut off, or left by a full disk) never shows the
// previous object's figures: at a switch and at a refresh the cells it lacks read as 0 and a
// message names it, and a save afterwards writes none of the other object's values.
TEST_F(MainWindowLifecycleTest, AShortWorkFileReadsAsZerosWhereItEndsAndIsNamed) {
  TableSet sevens, fives;
  std::fill_n(sevens.Get(1).Cells(), SetCellCount, 7);
  std::fill_n(fives.Get(1).Cells(), SetCellCount, 5);
  const std::string north = dir_.File("REZ/11010101.013");
  const std::string message = text::Cp1251ToUtf8(north) +
                              " короче рабочего файла, недостающие ячейки приняты за 0. Следует произвести "
                              "выборку из БД ГЛР";
  for (const std::size_t size : {0u, 100u}) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    WriteForestrySettings(0);
    files::WriteFileAtomic(dir_.File("REZ/11010102.013"), WorkFileBytes(sevens));
    const std::string cut = WorkFileBytes(fives).substr(0, size);
    files::WriteFileAtomic(north, cut);
    TableSet expected;
    FillFromWorkFileBytes(expected, cut);
    CreateWindow();
    Activate();
    Choose(1);
    dialogs_.messages.clear();
    Choose(0);
    EXPECT_EQ(Seen(dialogs_), std::vector<std::string>{"information ok: " + message});
    EXPECT_EQ(WorkFileBytes(WorkingSet), WorkFileBytes(expected));
    EXPECT_EQ(form_->Cells[3][8], "");

    WorkingSet.Right(1).At(2, 1) = 3;
    form_->FormActivate();
    EXPECT_EQ(Seen(dialogs_), std::vector<std::string>(2, "information ok: " + message));
    EXPECT_EQ(WorkFileBytes(WorkingSet), WorkFileBytes(expected));

    EXPECT_EQ(TypeIntoCell(8, 3, "55"), "55");
    dialogs_.Answer(dialogs::MsgResult::Yes);
    Choose(1);
    expected.Right(1).At(1, 1) = 55;
    EXPECT_EQ(files::ReadFileBytes(north), WorkFileBytes(expected));
    TearDown();
    SetUp();
    dialogs_.messages.clear();
  }
}

// A work file that cannot be read (here one whose reading fails with an I/O error even for
// root) ends the switch with the error box before the object changes: the current object,
// its tables and its line stay, and the next save writes them into their own file only.
TEST_F(MainWindowLifecycleTest, AWorkFileThatCannotBeReadLeavesTheCurrentObjectAsItWas) {
  TableSet sevens;
  std::fill_n(sevens.Get(1).Cells(), SetCellCount, 7);
  const std::string current = dir_.File("REZ/11010102.013");
  WriteForestrySettings(1, "11010102");
  files::WriteFileAtomic(current, WorkFileBytes(sevens));
  std::filesystem::create_symlink("/proc/self/mem", dir_.FsPath() / "REZ" / "11010101.013");
  CreateWindow();
  Activate();
  ASSERT_EQ(Settings.ObjectCode, "11010102");
  dialogs_.messages.clear();
  Choose(0);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Error);
  EXPECT_EQ(Settings.ObjectCode, "11010102");
  EXPECT_EQ(form_->WorkFilePath, current);
  EXPECT_EQ(form_->ComboBox1->currentIndex(), 1);
  EXPECT_EQ(WorkFileBytes(WorkingSet), WorkFileBytes(sevens));

  EXPECT_EQ(TypeIntoCell(8, 3, "55"), "55");
  const std::string edited = WorkFileBytes(WorkingSet);
  EXPECT_NE(edited, WorkFileBytes(sevens));
  dialogs_.Answer(dialogs::MsgResult::Yes);
  Choose(2);
  EXPECT_EQ(files::ReadFileBytes(current), edited);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.FsPath() / "REZ" / "11010101.013"));
}

TEST_F(MainWindowLifecycleTest, AfterARefreshTheSelectorStillShowsTheChosenObject) {
  WriteForestrySettings(0);
  CreateWindow();
  Activate();
  Choose(2);
  Activate();
  EXPECT_EQ(Settings.ObjectCode, "11010103");
  EXPECT_EQ(form_->ComboBox1->currentIndex(), 2);
  EXPECT_EQ(form_->ForestryIndex, 2);
}

TEST_F(MainWindowLifecycleTest, LeavingAChangedObjectAsksAndWritesOnYes) {
  WriteForestrySettings(0);
  CreateWindow();
  Activate();
  Choose(0);
  dialogs_.messages.clear();
  EXPECT_EQ(TypeIntoCell(8, 3, "55"), "55");
  dialogs_.Answer(dialogs::MsgResult::Yes);
  Choose(1);
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0].text,
            "Лесничество Северное    Данные редактировались!!!Записать изменения в рабочий файл? "_w +
                dir_.File("REZ/11010101.013"));
  EXPECT_EQ(dialogs_.messages[0].buttons, dialogs::MsgButtons::YesNo);
  EXPECT_EQ(form_->DataChanged, 0);
  TableSet written;
  ASSERT_TRUE(ReadWorkFileInto(written, dir_.File("REZ/11010101.013")));
  EXPECT_EQ(written.Right(1).At(1, 1), 55);

  // No: nothing is written, and the change is no longer pending.
  EXPECT_EQ(TypeIntoCell(8, 3, "66"), "66");
  dialogs_.Answer(dialogs::MsgResult::No);
  Choose(0);
  EXPECT_FALSE(files::FileExists(dir_.File("REZ/11010102.013")));
  EXPECT_EQ(form_->DataChanged, 0);
  EXPECT_EQ(GetCell(1, 1, 7), 55);
}

// Tables changed while no object was current are offered for the "temp" file, where
// "Выход" saves them too, before the chosen object's tables replace them.
TEST_F(MainWindowLifecycleTest, WithoutAnObjectCodeAChoiceOffersTheChangesForTheTempFile) {
  WriteForestrySettings(0);
  CreateWindow();
  Activate();
  WorkingSet.Right(1).At(1, 1) = 44;
  form_->DataChanged = 1;
  dialogs_.Answer(dialogs::MsgResult::Yes);
  Choose(1);
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0].text,
            UnsavedChangesQuestion("", dir_.File("REZ/temp.013")));
  EXPECT_EQ(form_->DataChanged, 0);
  TableSet written;
  ASSERT_TRUE(ReadWorkFileInto(written, dir_.File("REZ/temp.013")));
  EXPECT_EQ(written.Right(1).At(1, 1), 44);
}

TEST_F(MainWindowLifecycleTest, TheRefreshReloadsTheWorkFileButNotWhileAModeIsOnOrOnceAfterASkip) {
  WriteForestrySettings(0);
  CreateWindow();
  Activate();
  Choose(0);
  WorkingSet.Left(1).At(1, 1) = 111;
  WriteWorkFileOf(kNorth);
  WorkingSet.Left(1).At(1, 1) = 0;

  form_->CheckMode = 1;
  form_->FormActivate();
  EXPECT_EQ(GetCell(1, 1, 1), 0);
  form_->CheckMode = 0;
  ReconcileMode = 1;
  form_->SkipNextActivate = 1;
  form_->FormActivate();
  EXPECT_EQ(GetCell(1, 1, 1), 0);
  EXPECT_EQ(form_->SkipNextActivate, 1);  // still pending
  ReconcileMode = 0;
  form_->FormActivate();
  EXPECT_EQ(GetCell(1, 1, 1), 0);
  EXPECT_EQ(form_->SkipNextActivate, 0);
  form_->FormActivate();
  EXPECT_EQ(GetCell(1, 1, 1), 111);
  EXPECT_EQ(form_->Cells[3][2], "111");
  EXPECT_EQ(form_->WorkFilePath, dir_.File("REZ/11010101.013"));
  EXPECT_EQ(form_->DrawGrid1->Col(), 6);
  // Tab "04" has no column 6: the current cell stays where it was.
  ChooseTab(3);
  const int col = form_->DrawGrid1->Col();
  const int row = form_->DrawGrid1->Row();
  dialogs_.messages.clear();
  form_->FormActivate();
  EXPECT_EQ(form_->DrawGrid1->Col(), col);
  EXPECT_EQ(form_->DrawGrid1->Row(), row);
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MainWindowLifecycleTest, TheRefreshOffersUnsavedChangesBeforeTheWorkFileReplacesThem) {
  WriteForestrySettings(0);
  CreateWindow();
  Activate();
  Choose(0);
  WriteWorkFileOf(kNorth);
  dialogs_.messages.clear();
  EXPECT_EQ(TypeIntoCell(8, 3, "12"), "12");
  dialogs_.Answer(dialogs::MsgResult::Yes);
  form_->FormActivate();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text,
            "Лесничество Северное    Данные редактировались!!!Записать изменения в рабочий файл? "_w +
                dir_.File("REZ/11010101.013"));
  EXPECT_EQ(GetCell(1, 1, 7), 12);
  EXPECT_EQ(form_->DataChanged, 0);
  EXPECT_EQ(form_->Cells[3][8], "12");

  // No: the work file replaces the change, as the operator chose.
  EXPECT_EQ(TypeIntoCell(8, 3, "34"), "34");
  dialogs_.Answer(dialogs::MsgResult::No);
  form_->FormActivate();
  EXPECT_EQ(GetCell(1, 1, 7), 12);
  EXPECT_EQ(form_->DataChanged, 0);
  // Nothing changed: nothing is asked.
  form_->FormActivate();
  EXPECT_EQ(dialogs_.messages.size(), 2u);
}

TEST_F(MainWindowLifecycleTest, ClosingTheWindowRunsTheSavingStepsOfExit) {
  WriteForestrySettings(0);
  CreateWindow();
  Activate();
  Choose(0);
  EXPECT_EQ(TypeIntoCell(8, 3, "21"), "21");
  GridColors[0] = 0x123456;
  form_->close();
  EXPECT_FALSE(form_->isVisible());
  TableSet written;
  ASSERT_TRUE(ReadWorkFileInto(written, dir_.File("REZ/11010101.013")));
  EXPECT_EQ(written.Right(1).At(1, 1), 21);
  EXPECT_EQ(files::ReadFileBytes(dir_.File("color.lst")).substr(0, 9), "1193046\r\n");
  EXPECT_TRUE(files::FileExists(dir_.File("collst.txt")));
  EXPECT_EQ(form_->DataChanged, 0);
}

TEST_F(MainWindowLifecycleTest, ExitWithoutAnObjectWritesTheTempWorkFile) {
  CreateWindow();
  Activate();
  form_->DataChanged = 1;
  WorkingSet.Left(1).At(1, 1) = 9;
  form_->N3->trigger();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(files::FileExists(dir_.File("REZ/temp.013")));
  EXPECT_TRUE(files::FileExists(dir_.File("mnc2000.cnf")));
}

TEST_F(MainWindowLifecycleTest, AFailedSaveKeepsTheWindowOpen) {
  CreateWindow();
  Activate();
  files::FailNthWriteForTesting(1);
  form_->close();
  files::FailNthWriteForTesting(0);
  EXPECT_TRUE(form_->isVisible());  // the question closed by its close button
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0].text, "Disk full.\n" + dir_.File("color.lst"));
  form_->close();
  EXPECT_FALSE(form_->isVisible());
}

}  // namespace
