// The two sampling commands of the main window on a demo installation: a click on a year
// column and the menu command "Выборка из БД Сильвар".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "database/dbf_layout.h"
#include "database/sampling.h"
#include "demo_installation.h"
#include "main_window_fixture.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "program_ended.h"
#include "sample_problems.h"
#include "seen_messages.h"
#include "support/qt_events.h"
#include "support/waiting_file.h"
#include "toolkit/qtext.h"

namespace {

class MainWindowSamplingTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    demo::DemoOptions options;
    options.Forestries = 3;
    demo::MakeDemoInstallation(dir_.Path(), options);
    subject_ = demo::DemoSubjects(options)[0];
    program_ = demo::DemoProgramFolder(dir_.Path());
    files::CreateDir(files::JoinPath(program_, "REZ"));
    std::filesystem::current_path(text::Cp1251ToUtf8(program_));
  }

  // The window at a level with the demo region's lists, the folders "Ок" sets, year 2013;
  // the current object is the first forestry at level 1, the subject at level 2.
  void Open(int level) {
    Settings.Level = static_cast<std::uint8_t>(level);
    Settings.ObjectCode = level == 1 ? subject_.Forestries[0].Code : subject_.Code + "0000";
    Settings.SubjectFolder = subject_.Folder();
    for (const demo::DemoObject& f : subject_.Forestries)
      Settings.ForestryList.push_back({1, f.Code, f.Kind, f.Name});
    Settings.SubjectList.push_back({1, subject_.Code + "0000", subject_.Name});
    SaveSettings(files::JoinPath(program_, SettingsFileName));
    ResetSettingsForTesting();
    CreateWindow();
    Settings.BaseDir1 = files::JoinPath(dir_.Path(), "Sylvar12_11");
    Settings.BaseDir2 = files::JoinPath(dir_.Path(), "Sylvar13_11");
    Activate(2013);
    Settle();  // the window's own activation arrives before the operator's first command
  }

  std::string WorkFileOf(const std::string& code) const {
    return WorkFilePath(files::JoinPath(program_, "REZ"), code, ".013");
  }

  // What one run of the sampling gives for a column, with the parameters as they stand.
  static std::vector<std::int32_t> SampledLeftColumn(int type, int col) {
    std::vector<std::int32_t> values;
    for (int row = 1; row <= RowCount(type); ++row) values.push_back(WorkingSet.Left(type).At(row, col));
    return values;
  }

  void ClickBelowTheLastRow(int col) {
    TDrawGrid* grid = form_->DrawGrid1;
    const TRect last = grid->CellRect(col, grid->RowCount() - 1);
    ASSERT_GT(last.Width(), 0);
    ASSERT_LT(last.Bottom + 10, grid->viewport()->height());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(last.Left + 5, last.Bottom + 10));
  }

  demo::DemoSubject subject_;
  std::string program_;
};

TEST_F(MainWindowSamplingTest, AClickOnAYearColumnAnsweredYesSamplesThatColumnAndWritesTheWorkFile) {
  Open(1);
  const std::string code = subject_.Forestries[0].Code;
  ASSERT_EQ(FromQ(form_->ComboBox1->currentText()).substr(0, 8), code);
  dialogs_.Answer(dialogs::MsgResult::Yes);
  ClickCell(2, 5);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Обновление колонки из базы ГЛР. Да, нет"_w);
  EXPECT_EQ(dialogs_.messages[0].buttons, dialogs::MsgButtons::YesNo);
  EXPECT_EQ(SampleKeyField, "LX");
  EXPECT_EQ(SampleKeyValue, code);
  EXPECT_EQ(FileSet, 1);
  EXPECT_EQ(SampleDir1, files::JoinPath(Settings.BaseDir1, subject_.Folder()));
  EXPECT_EQ(SampleDir2, "");
  EXPECT_EQ(SampleColumn, 1);
  EXPECT_EQ(form_->SkipNextActivate, 1);
  EXPECT_FALSE(Form9->isVisible());
  const std::int32_t total = WorkingSet.Left(1).At(1, 1);
  EXPECT_GT(total, 0);
  EXPECT_EQ(WorkingSet.Left(1).At(1, 2), 0);
  EXPECT_EQ(WorkingSet.Left(1).At(1, 4), total);  // the decrease against an empty year
  EXPECT_EQ(form_->Cells[3][2], std::to_string(total));
  EXPECT_EQ(files::ReadFileBytes(WorkFileOf(code)), WorkFileBytes(WorkingSet));

  // The box closed by its close button goes on as Yes; column 3 samples the accounting year.
  ClickCell(3, 5);
  EXPECT_EQ(SampleColumn, 2);
  EXPECT_EQ(SampleDir2, files::JoinPath(Settings.BaseDir2, subject_.Folder()));
  EXPECT_GT(WorkingSet.Left(1).At(1, 2), 0);
  EXPECT_EQ(WorkingSet.Left(1).At(1, 1), total);
  EXPECT_EQ(files::ReadFileBytes(WorkFileOf(code)), WorkFileBytes(WorkingSet));
}

TEST_F(MainWindowSamplingTest, AtSubjectLevelAClickOnAHeadingSamplesTheSubjectTables) {
  Open(2);
  dialogs_.Answer(dialogs::MsgResult::Yes);
  ClickCell(3, 0);
  EXPECT_EQ(SampleKeyField, "UNIK_KOD");
  EXPECT_EQ(SampleKeyValue, subject_.SubjectKey());
  EXPECT_EQ(FileSet, 2);
  EXPECT_EQ(SampleDir2, files::JoinPath(Settings.BaseDir2, "9999"));
  EXPECT_EQ(SampleDir1, "");
  EXPECT_EQ(WorkingSet.Left(1).At(1, 1), 0);
  EXPECT_GT(WorkingSet.Left(1).At(1, 2), 0);
  EXPECT_TRUE(files::FileExists(WorkFileOf(subject_.Code + "0000")));
}

TEST_F(MainWindowSamplingTest, ClicksThatStartNoSampling) {
  Open(1);
  // Answered No: nothing is sampled, and the next activation is still skipped.
  dialogs_.Answer(dialogs::MsgResult::No);
  ClickCell(2, 5);
  EXPECT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(SampleDir1, "");
  EXPECT_EQ(form_->SkipNextActivate, 1);
  // The row names, the columns right of the year columns and below the last row ask nothing.
  ClickCell(1, 5);
  ClickCell(4, 5);
  ClickBelowTheLastRow(2);
  form_->SkipNextActivate = 0;
  ClickCell(0, 5);
  EXPECT_EQ(form_->SkipNextActivate, 0);
  EXPECT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_FALSE(files::FileExists(WorkFileOf(subject_.Forestries[0].Code)));
  // Without an object: the error box, for the row names too.
  form_->ComboBox1->setCurrentIndex(-1);
  ClickCell(1, 5);
  ClickBelowTheLastRow(3);
  form_->N12->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 4u);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(dialogs_.messages[i].text, "Не задан объект"_w) << i;
    EXPECT_EQ(dialogs_.messages[i].type, dialogs::MsgType::Error) << i;
  }
}

TEST_F(MainWindowSamplingTest, TheMenuCommandSamplesBothYearsWithoutAQuestion) {
  Open(1);
  const std::string code = subject_.Forestries[1].Code;
  form_->ComboBox1->setCurrentIndex(1);
  form_->N12->trigger();
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(SampleDir1, files::JoinPath(Settings.BaseDir1, subject_.Folder()));
  EXPECT_EQ(SampleDir2, files::JoinPath(Settings.BaseDir2, subject_.Folder()));
  EXPECT_EQ(SampleKeyValue, code);
  const std::vector<std::int32_t> both1 = SampledLeftColumn(1, 1);
  const std::vector<std::int32_t> both2 = SampledLeftColumn(1, 2);
  EXPECT_EQ(files::ReadFileBytes(WorkFileOf(code)), WorkFileBytes(WorkingSet));
  EXPECT_EQ(form_->SkipNextActivate, 1);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // The same two passes run by hand give the same columns.
  ResetTableStoreForTesting();
  SampleColumn = 1;
  SampleDatabase();
  SampleColumn = 2;
  SampleDatabase();
  EXPECT_EQ(SampledLeftColumn(1, 1), both1);
  EXPECT_EQ(SampledLeftColumn(1, 2), both2);
}

// A sampling that did not find a table or the object in one says so once, at its end, from
// the menu command and from a click on a year column; what it samples and writes is the same
// as without the message. The detailed log alone is no reason for it.
TEST_F(MainWindowSamplingTest, ASamplingThatFoundNothingSaysSoOnceAtItsEnd) {
  struct Case {
    const char* name;
    bool previousYearMissing;
    bool objectMissing;
    int clickedColumn;  // 0: the menu command
    std::size_t logged;
  } const cases[] = {
      {"the previous year's databases are not on the disk", true, false, 0, 2},
      {"the object is in no table of either year", false, true, 0, 8},
      {"a click on the previous year's column without its databases", true, false, 2, 2},
      {"everything found, with the detailed log on", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.objectMissing) Settings.ForestryList.push_back({1, "11509999", '1', "Нет в базе"_w});
    Open(1);
    const std::string log = files::JoinPath(program_, "out.err");
    files::DeleteFile(log);
    if (c.previousYearMissing) Settings.BaseDir1 = files::JoinPath(dir_.Path(), "Sylvar11_11");
    if (c.objectMissing)
      form_->ComboBox1->setCurrentIndex(form_->ComboBox1->findText("11509999", Qt::MatchStartsWith));
    Settings.SampleDump = c.logged == 0 ? 1 : 0;
    const std::string code = FromQ(form_->ComboBox1->currentText()).substr(0, 8);
    if (c.clickedColumn == 0) {
      form_->N12->trigger();
    } else {
      dialogs_.Answer(dialogs::MsgResult::Yes);
      ClickCell(c.clickedColumn, 5);
      ASSERT_FALSE(dialogs_.messages.empty());
      dialogs_.messages.erase(dialogs_.messages.begin());  // the question
    }
    const std::vector<std::string> lines = LogLines(log);
    if (c.logged == 0) {
      EXPECT_GT(lines.size(), 2u);
      EXPECT_TRUE(dialogs_.messages.empty());
    } else {
      ASSERT_EQ(lines.size(), c.logged);
      EXPECT_EQ(Seen(dialogs_), std::vector<std::string>{ProblemsMessage(lines)});
    }
    if (c.previousYearMissing) {
      EXPECT_EQ(
          lines[0].substr(lines[0].find(' ', 11)),
          " Файл не найден = "_w + files::JoinPath(Settings.BaseDir1, subject_.Folder() + "/f100s.dbf"));
      EXPECT_EQ(lines[1], "Ошибка в имени директории или файла БД ГЛР.."_w);
      EXPECT_EQ(WorkingSet.Left(1).At(1, 1), 0);
    }
    if (c.objectMissing) {
      EXPECT_NE(lines[7].find(" объект 11509999 не найден в "_w), std::string::npos);
    }
    EXPECT_EQ(files::ReadFileBytes(WorkFileOf(code)), WorkFileBytes(WorkingSet));
    TearDown();
    SetUp();
    dialogs_.messages.clear();
  }
}

// Damaged input of the accounting year, sampled by the menu command: a table that holds
// fewer records than its header counts, or a catalogue cut short, is sampled as far as it
// goes and named in the message at the end; a table whose header does not fit it ends the
// sampling with its error, and no work file is written.
TEST_F(MainWindowSamplingTest, DamagedInputIsNamedAtTheEndOrEndsTheSampling) {
  // The file cut after a share of its records and half the next one.
  auto cutAt = [](double share) {
    return [share](const std::string& bytes) {
      dbf::HeaderBytes header;
      std::copy_n(bytes.begin(), header.size(), header.begin());
      const std::size_t kept = static_cast<std::size_t>(dbf::RecordCountOf(header) * share);
      const std::size_t recordLength = dbf::RecordLengthOf(header);
      return bytes.substr(0, dbf::HeaderLengthOf(header) + kept * recordLength + recordLength / 2);
    };
  };
  struct Case {
    const char* what;
    const char* file;  // of the accounting year's subject folder, or the catalogue
    std::function<std::string(const std::string&)> damage;
    std::string logged;  // a line the log holds after its date and time, UTF-8
    std::string error;   // the error box, UTF-8
  } const cases[] = {
      {"f100s.dbf cut at 10% of its records", "f100s.dbf", cutAt(0.1),
       " Таблица {} повреждена: записей 7 из 70"},
      {"f200s.dbf cut at 50% of its records", "f200s.dbf", cutAt(0.5),
       " Таблица {} повреждена: записей 240 из 480"},
      {"record count 0xFFFFFFFF", "f100s.dbf",
       [](std::string bytes) { return bytes.replace(4, 4, "\xFF\xFF\xFF\xFF"); },
       " Таблица {} повреждена: записей 70 из 4294967295"},
      {"a catalogue cut short", "wkol2013.txt",
       [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); },
       " Каталог wkol2013.txt: файл обрывается, значений 378 из 751"},
      {"record length 1", "f100s.dbf",
       [](std::string bytes) { return bytes.replace(10, 2, std::string("\x01\x00", 2)); }, "",
       "\"{}\" is not a dBase table: its record length is 1 while its deletion flag and fields take 32."},
      {"header cut inside its descriptors", "f100s.dbf",
       [](const std::string& bytes) { return bytes.substr(0, 100); }, "",
       "\"{}\" is not a dBase table: its header length 161 lies beyond the end of the file (100 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(1);
    const std::string log = files::JoinPath(program_, "out.err");
    files::DeleteFile(log);
    const std::string code = subject_.Forestries[0].Code;
    files::DeleteFile(WorkFileOf(code));
    const bool catalogue = std::string_view(c.file) == "wkol2013.txt";
    const std::string path =
        catalogue ? files::JoinPath(program_, c.file)
                  : files::JoinPath(files::JoinPath(Settings.BaseDir2, subject_.Folder()), c.file);
    files::WriteFileAtomic(path, c.damage(files::ReadFileBytes(path)));
    auto named = [&path](std::string text) {
      return text.replace(text.find("{}"), 2, text::Cp1251ToUtf8(path));
    };
    form_->N12->trigger();
    if (c.error.empty()) {
      const std::vector<std::string> lines = LogLines(log);
      std::vector<std::string> logged;
      for (const std::string& line : lines)
        logged.push_back(text::Cp1251ToUtf8(line.substr(line.find(' ', 11))));
      ASSERT_FALSE(logged.empty());
      EXPECT_EQ(logged.front(), catalogue ? c.logged : named(c.logged));
      EXPECT_EQ(Seen(dialogs_), std::vector<std::string>{ProblemsMessage(lines)});
      EXPECT_EQ(files::ReadFileBytes(WorkFileOf(code)), WorkFileBytes(WorkingSet));
    } else {
      EXPECT_EQ(Seen(dialogs_), std::vector<std::string>{"error ok: " + named(c.error)});
      EXPECT_FALSE(files::FileExists(WorkFileOf(code)));
    }
    TearDown();
    SetUp();
    dialogs_.messages.clear();
  }
}

TEST_F(MainWindowSamplingTest, ASamplingThatFailsClosesTheWaitWindowAndTheHourglass) {
  Open(1);
  files::DeleteFile(files::JoinPath(program_, "wkol2013.txt"));
  form_->N12->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "File not found.");
  EXPECT_FALSE(Form9->isVisible());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(files::FileExists(WorkFileOf(subject_.Forestries[0].Code)));
}

// A slow database: the code catalogue comes only when the test lets it, for each of the two
// years. Meanwhile the wait window shows with its animation running and nothing else can be
// touched; afterwards the grid shows the sampled columns.
TEST_F(MainWindowSamplingTest, WhileSamplingTheWaitWindowRunsItsAnimationAndNothingElseCanBeTouched) {
  Open(1);
  const std::string catalogue = files::JoinPath(program_, "wkol2013.txt");
  const std::string bytes = files::ReadFileBytes(catalogue);
  files::DeleteFile(catalogue);
  WaitingFile slow(catalogue, bytes);
  bool looked = false;
  QTimer::singleShot(0, form_, [&] {
    looked = true;
    EXPECT_TRUE(Form9->isVisible());
    EXPECT_TRUE(Form9->Animate1->Active());
    EXPECT_TRUE(Form9->Animate1->isEnabled());
    EXPECT_FALSE(form_->DrawGrid1->isEnabled());
    EXPECT_FALSE(form_->ComboBox1->isEnabled());
    EXPECT_FALSE(form_->MainMenu1->isEnabled());
    EXPECT_FALSE(form_->close());
    // The operator clicks the main window: it is activated, but does not reload its tables.
    for (QWidget* window : std::initializer_list<QWidget*>{Form9, form_}) {
      QEvent activate(QEvent::WindowActivate);
      QApplication::sendEvent(window, &activate);
    }
    slow.Release();
  });
  form_->N12->trigger();

  EXPECT_TRUE(looked) << "nothing ran while sampling";
  EXPECT_EQ(form_->SkipNextActivate, 1);  // for the activation that follows the wait window
  EXPECT_FALSE(Form9->isVisible());
  EXPECT_FALSE(Form9->Animate1->Active());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(form_->DrawGrid1->isEnabled());
  EXPECT_TRUE(form_->ComboBox1->isEnabled());
  const std::int32_t total = WorkingSet.Left(1).At(1, 2);
  EXPECT_GT(total, 0);
  EXPECT_EQ(form_->Cells[3][3], std::to_string(total));
  EXPECT_TRUE(dialogs_.messages.empty());
}

// The display connection breaks while the code catalogue is read: Qt ends the program from the
// event loop. The sampling goes on to its end first: its work file is the one that a sampling
// not ended writes.
TEST_F(MainWindowSamplingTest, AProgramEndedDuringASamplingEndsOnlyOnceTheWorkFileIsWritten) {
  Open(1);
  ProgramEnded ended(dir_);
  EXPECT_EXIT(ended.During(files::JoinPath(program_, "wkol2013.txt"), [&] { form_->N12->trigger(); }),
              testing::ExitedWithCode(1), ended.Report());
  form_->N12->trigger();
  const std::string work = WorkFileOf(subject_.Forestries[0].Code);
  ASSERT_TRUE(files::FileExists(ended.File(work)));
  EXPECT_EQ(files::ReadFileBytes(ended.File(work)), files::ReadFileBytes(work));
}

}  // namespace
