// The batch sampling window driven as an operator: the list as the opener fills it, the
// selection buttons, the old-format controls, and a run over two forestries of the demo.
#include "database/forms/batch_sampling_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>

#include "database/sampling.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sample_problems.h"
#include "seen_messages.h"
#include "support/batch_region.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"

namespace {

// The leading eight-digit code names the work file: the first line belongs to 11500101.013 in
// Settings.RezDir.
const std::vector<std::string> kLines = {"11500101 Боровое лесничество"_w,
                                         "11500102 Сосновское лесничество"_w,
                                         "11500201 Национальный парк \"Озёрный\""_w};

// Each test gets its own program folder with the batch region in it. The form is created through
// the global Form10, but form_ owns it.
class BatchSamplingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeBatchRegion(dir_);
    CreateForm(Form10);
    form_.reset(Form10);
  }
  void TearDown() override {
    // Deleting the form does not clear the global, so Form10 is reset by hand and no later code
    // finds a dangling pointer.
    form_.reset();
    Form10 = nullptr;
    ResetBatchRegion();
  }
  // What "Пакетная выборка из БД Сильвар" does before it shows the window.
  void Open(const std::vector<std::string>& lines) {
    // The extension is a global that the opener sets, not the window; it has to agree with the one
    // WorkFile() builds.
    BatchFileExt = ".013";
    form_->CheckListBox1->SetItems(lines);
    form_->CheckAllForestries();
  }
  std::vector<bool> Ticks() const {
    std::vector<bool> ticks;
    for (int i = 0; i < form_->CheckListBox1->Count(); ++i) ticks.push_back(form_->CheckListBox1->Checked(i));
    return ticks;
  }
  std::string WorkFile(const std::string& code) const {
    return files::JoinPath(Settings.RezDir, code + ".013");
  }

  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
  std::unique_ptr<TForm10> form_;
};

TEST_F(BatchSamplingWindowTest, ControlsCarryTheirCaptionsAndTheOldFormatChoiceShowsItsWarning) {
  const std::pair<QString, std::string> captions[] = {
      {form_->windowTitle(), "Пакетная выборка из БД ТОМРИ"},
      {form_->Label1->text(), "Список лесничеств"},
      {form_->Button3->text(), "Выделить всё"},
      {form_->Button3->toolTip(), "Будут выделены существующие файлы"},
      {form_->Button4->text(), "Снять выделение"},
      {form_->Button1->text(), "Запустить выборку"},
      {form_->Button2->text(), "Выход"},
      {form_->CheckBox1->text(), "данные изменений взять из таблиц старого (прошлогоднего) формата"},
      {form_->Label2->text(), "Искать таблицы \nстарого формата в"},
      {form_->Label3->text(), "Опасное действие!!! \nПрочитайте справку!"},
      {form_->Label4->text(), "Данные   ( в правой части таблиц) \nбудут заменены или стерты!"},
  };
  for (const auto& [shown, expected] : captions) EXPECT_EQ(shown.toStdString(), expected);
  EXPECT_EQ(form_->DirectoryEdit1->Text(), "C:\\dkolv2012\\REZ");
  EXPECT_EQ(form_->DirectoryEdit1->InitialDir(), "C:\\BruskR2\\REZ");
  EXPECT_FALSE(form_->CheckBox1->isChecked());
  const std::vector<QWidget*> oldFormat = {form_->Label2, form_->DirectoryEdit1, form_->Label3,
                                           form_->Label4};
  // The first pass checks the initial state without a click, the other two switch the box on and
  // off again.
  for (bool ticked : {false, true, false}) {
    if (ticked != form_->CheckBox1->isChecked()) form_->CheckBox1->click();
    // isHidden() reports the control's own state. isVisible() would also depend on the window
    // being shown, which this test never does.
    for (QWidget* control : oldFormat) EXPECT_EQ(control->isHidden(), !ticked);
  }
  EXPECT_TRUE(form_->Gauge1->isHidden());
}

TEST_F(BatchSamplingWindowTest, SelectionButtonsTickAllExistingWorkFilesOrNone) {
  Open(kLines);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
  // The button selects by what is on disk. No work file exists yet, so it clears the three ticks
  // instead of setting them.
  form_->Button3->click();
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
  // The content does not matter here: a one-byte file is enough for its line to be ticked.
  files::WriteFileAtomic(WorkFile("11500102"), "x");
  form_->Button3->click();
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
  form_->Button4->click();
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
  // Unlike the button, this ticks every line whether or not its work file exists.
  form_->CheckAllForestries();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
}

TEST_F(BatchSamplingWindowTest, ARunWritesTheTickedForestriesAndHidesTheGauge) {
  Open(kLines);
  // Index 2 is 11500201, so only the first two codes may appear in the folder.
  form_->CheckListBox1->SetChecked(2, false);
  form_->Button1->click();
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(files::FindFiles(Settings.RezDir, "*"),
            (std::vector<std::string>{"11500101.013", "11500102.013"}));
  EXPECT_EQ(files::FileSize(WorkFile("11500102")), 5376);
  EXPECT_GT(WorkingSet.Left(1).At(1, 2), 0);  // the last forestry processed stays in the tables
  // The gauge counts list lines, not ticks: three lines give a final position of 3 - 1 = 2, the
  // unticked last one included.
  EXPECT_EQ(form_->Gauge1->Progress(), 2);
  EXPECT_TRUE(form_->Gauge1->isHidden());

  // With no lines the gauge must end at 0, not at -1, and the run must still hide it.
  Open({});
  form_->Button1->click();
  EXPECT_EQ(form_->Gauge1->Progress(), 0);
  EXPECT_TRUE(form_->Gauge1->isHidden());
}

// A forestry whose work file is cut short gets zeros where the file ends, not the changes of
// the forestry sampled before it, and the run names its file. Old-layout changes are read by
// their own rules and named by nobody.
TEST_F(BatchSamplingWindowTest, AShortWorkFileTakesZerosWhereItEndsAndIsNamed) {
  // Two different fills tell the sources apart: a 7 in the second forestry's result would have
  // leaked from the first, a 5 would have come from its own file.
  TableSet sevens, fives;
  std::fill_n(sevens.Get(1).Cells(), SetCellCount, 7);
  std::fill_n(fives.Get(1).Cells(), SetCellCount, 5);
  files::WriteFileAtomic(WorkFile("11500101"), WorkFileBytes(sevens));
  // The cut leaves 100 bytes, which end before any right part begins, so every right part of this
  // forestry is expected as zeros.
  files::WriteFileAtomic(WorkFile("11500102"), WorkFileBytes(fives).substr(0, 100));
  Open(kLines);
  form_->CheckListBox1->SetChecked(2, false);
  form_->Button1->click();
  EXPECT_EQ(Seen(dialogs_),
            std::vector<std::string>{"information ok: " + text::Cp1251ToUtf8(WorkFile("11500102")) +
                                     " короче рабочего файла, недостающие ячейки приняты за 0"});
  // The results are read back from disk, because the working set keeps only the last forestry
  // processed.
  TableSet first, second;
  ASSERT_TRUE(ReadWorkFileInto(first, WorkFile("11500101")));
  ASSERT_TRUE(ReadWorkFileInto(second, WorkFile("11500102")));
  for (const int type : RightPartTypes) {
    const Block kept = first.Right(type), lacking = second.Right(type);
    EXPECT_TRUE(std::all_of(kept.Cells(), kept.Cells() + kept.CellCount(), [](int v) { return v == 7; }));
    EXPECT_TRUE(
        std::all_of(lacking.Cells(), lacking.Cells() + lacking.CellCount(), [](int v) { return v == 0; }))
        << "right part of type " << type;
  }

  // Cleared so that the check at the end speaks for the second run alone.
  dialogs_.messages.clear();
  // An empty file is even shorter than the one reported above, yet with the old format chosen the
  // run must stay silent about it.
  files::WriteFileAtomic(WorkFile("11500102"), "");
  form_->CheckBox1->click();
  form_->Button1->click();
  EXPECT_TRUE(dialogs_.messages.empty());
}

// A run in which the sampling did not find a forestry says so once, at its end, with the
// number of lines it logged and the first of them; every ticked forestry is written as before.
TEST_F(BatchSamplingWindowTest, ARunThatFoundNothingForAForestrySaysSoOnceAtItsEnd) {
  // The first code exists in the region and the second does not, so one run covers both outcomes.
  Open({kLines[0], "11509999 Нет в базе"_w});
  form_->Button1->click();
  const std::vector<std::string> lines = LogLines(files::JoinPath(ProgramDir, "out.err"));
  ASSERT_EQ(lines.size(), 8u);
  // A log line starts with dd.mm.yyyy, a space and the time. The search from index 11 skips the
  // ten-character date and its space and stops at the space after the time, so an hour of one or
  // two digits makes no difference.
  EXPECT_EQ(lines[0].substr(lines[0].find(' ', 11)),
            " объект 11509999 не найден в "_w + files::JoinPath(Settings.BaseDir1, "5000/f100s.dbf"));
  // Eight log lines still produce a single message.
  EXPECT_EQ(Seen(dialogs_), std::vector<std::string>{ProblemsMessage(lines)});
  EXPECT_EQ(files::FindFiles(Settings.RezDir, "*"),
            (std::vector<std::string>{"11500101.013", "11509999.013"}));
}

// A table of the previous year cut inside its records and a catalogue cut short are named
// in the message at the end, once for each forestry's run; every ticked forestry is written.
TEST_F(BatchSamplingWindowTest, DamagedInputIsNamedAtTheEndOfTheRun) {
  const std::string table = files::JoinPath(Settings.BaseDir1, "5000/f200s.dbf");
  const std::string catalogue = files::JoinPath(ProgramDir, "wkol2013.txt");
  for (const std::string& path : {table, catalogue}) {
    const std::string bytes = files::ReadFileBytes(path);
    files::WriteFileAtomic(path, bytes.substr(0, bytes.size() * 3 / 4));
  }
  Open({kLines[0], kLines[1]});
  form_->Button1->click();
  const std::vector<std::string> lines = LogLines(files::JoinPath(ProgramDir, "out.err"));
  std::vector<std::string> logged;
  for (const std::string& line : lines) logged.push_back(line.substr(line.find(' ', 11)));
  const std::string cut = " Каталог wkol2013.txt: файл обрывается, значений 562 из 751"_w;
  const std::string note = " Таблица "_w + table + " повреждена: записей 286 из 384"_w;
  EXPECT_EQ(logged, (std::vector<std::string>{cut, note, cut, cut, note, cut}));
  EXPECT_EQ(Seen(dialogs_), std::vector<std::string>{ProblemsMessage(lines)});
  EXPECT_EQ(files::FindFiles(Settings.RezDir, "*"),
            (std::vector<std::string>{"11500101.013", "11500102.013"}));
}

// Compares one run over four lines with four runs over one line each. A difference means that
// something carries over from one forestry to the next within a run.
TEST_F(BatchSamplingWindowTest, ARunOverAllLinesLeavesWhatRunsOverEachLineAloneLeave) {
  // With the detailed log, a forestry that no table holds, and the old-layout changes.
  Settings.SampleDump = 1;
  std::vector<std::string> lines = kLines;
  // Placed between lines that are found, so leftovers passing into or out of the missing forestry
  // would show.
  lines.insert(lines.begin() + 1, "11500199 Нет в базе"_w);
  files::CreateDir(dir_.File("OLD"));
  // Only 11500102 has an old-layout file; the other lines meet a folder without one for them.
  files::WriteFileAtomic(dir_.File("OLD/11500102.013"), std::string(4928, '\x05'));
  form_->CheckBox1->click();
  form_->DirectoryEdit1->SetText(dir_.File("OLD"));
  // Removes the work files and the log, so both come from this run alone. The tables in memory are
  // not reset here, which lets a leak from an earlier run show up.
  auto runFromScratch = [&](const std::vector<int>& ticked) {
    for (const std::string& name : files::FindFiles(Settings.RezDir, "*"))
      files::DeleteFile(files::JoinPath(Settings.RezDir, name));
    files::DeleteFile(files::JoinPath(ProgramDir, "out.err"));
    Open(lines);
    // Open() ticks everything, so each line is set explicitly, to false as well as to true.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
      form_->CheckListBox1->SetChecked(i, std::find(ticked.begin(), ticked.end(), i) != ticked.end());
    form_->Button1->click();
  };
  struct Left {
    std::vector<std::string> WorkFiles, Log;
    int Progress = 0;
  };
  // Appends instead of overwriting: one call describes the whole run, four calls add up the single
  // runs.
  auto left = [&](Left& into) {
    for (const std::string& name : files::FindFiles(Settings.RezDir, "*"))
      into.WorkFiles.push_back(name + ": " + files::ReadFileBytes(files::JoinPath(Settings.RezDir, name)));
    // Time stamps differ between runs and would make equal logs compare unequal.
    static const std::regex kStamp(R"(\d\d\.\d\d\.\d{4} \d{1,2}:\d\d:\d\d)");
    into.Log.push_back(
        std::regex_replace(files::ReadFileBytes(files::JoinPath(ProgramDir, "out.err")), kStamp, ""));
    into.Progress += form_->Gauge1->Progress();
  };
  Left all, each;
  runFromScratch({0, 1, 2, 3});
  left(all);
  for (int i = 0; i < 4; ++i) {
    runFromScratch({i});
    // Copied before the call so that the size check can prove each single run leaves exactly one
    // work file, the missing forestry's included.
    const std::vector<std::string> workFiles = each.WorkFiles;
    left(each);
    EXPECT_EQ(each.WorkFiles.size(), workFiles.size() + 1);
  }
  // The forestry that no table holds is told of at the end of the whole run and of its own.
  EXPECT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(all.WorkFiles.size(), 4u);
  // The single runs were collected in list order. Each entry begins with its file name, so sorting
  // brings them into name order for the comparison.
  std::sort(each.WorkFiles.begin(), each.WorkFiles.end());
  // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
  EXPECT_TRUE(all.WorkFiles == each.WorkFiles);
  std::string logOfEach;
  // Joined in run order and not sorted, because the whole run must log its forestries in list
  // order too.
  for (const std::string& log : each.Log) logOfEach += log;
  EXPECT_EQ(all.Log.front(), logOfEach);
  EXPECT_NE(logOfEach.find(" объект 11500199 не найден в "_w), std::string::npos);
  EXPECT_EQ(all.Progress, 3);  // the gauge's maximum: the number of lines - 1
  // Each single run still passes over all four lines and ends at 3.
  EXPECT_EQ(each.Progress, 4 * 3);
}

TEST_F(BatchSamplingWindowTest, AMissingCatalogueShowsTheErrorAndLeavesTheGaugeVisible) {
  // The run needs the catalogue, so without it the error comes before the first work file is
  // written.
  files::DeleteFile(files::JoinPath(ProgramDir, "wkol2013.txt"));
  Open(kLines);
  form_->Button1->click();
  EXPECT_EQ(Seen(dialogs_), (std::vector<std::string>{"error ok: File not found."}));
  EXPECT_TRUE(files::FindFiles(Settings.RezDir, "*").empty());
  // The error ends the run before the step that hides the gauge.
  EXPECT_FALSE(form_->Gauge1->isHidden());
}

}  // namespace
