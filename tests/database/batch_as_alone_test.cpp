// The batch reads each table once for all its forestries; what it leaves must be what
// sampling each ticked line on its own leaves: every work file byte for byte, the log line
// for line, the steps and the error that ends it. The region has a forestry found only in
// the previous year and one found in neither; the cases add the detailed log, old-layout
// changes and bad tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>

#include "database/batch_sampling.h"
#include "database/sampling.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"
#include "table_bytes.h"

namespace {

namespace fs = std::filesystem;

// What a run leaves behind.
struct Outcome {
  std::map<std::string, std::string> WorkFiles;  // name -> bytes
  std::vector<std::string> LogLines;             // dates and times masked
  int Steps = 0;
  std::string Error;  // the text of the error that ended it
};

class BatchAsAloneTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeRegion(); }
  void TearDown() override {
    ResetSettingsForTesting();
    ResetSamplingForTesting();
    ResetTableStoreForTesting();
    ProgramDir.clear();
  }
  // Fresh state and a fresh region in the emptied test folder.
  void MakeRegion() {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.FsPath()))
      fs::remove_all(entry.path());
    ResetSettingsForTesting();
    ResetSamplingForTesting();
    ResetTableStoreForTesting();
    // Year 1 from a region of three forestries, year 2 from one of two: 11500103 is found
    // only in the previous year.
    for (const auto& [folder, forestries] : {std::pair{"A", 3}, std::pair{"B", 2}}) {
      demo::DemoOptions options;
      options.Forestries = forestries;
      options.RecordsPerForestry = 100;
      demo::MakeDemoInstallation(dir_.File(folder), options);
    }
    ProgramDir = demo::DemoProgramFolder(dir_.File("B"));
    Settings.BaseDir1 = dir_.File("A/Sylvar12_11");
    Settings.BaseDir2 = dir_.File("B/Sylvar13_11");
    Settings.SubjectFolder = "5000";
    BatchFileExt = ".013";
    files::CreateDir(dir_.File("START"));
    files::CreateDir(dir_.File("OLD"));
    TableSet changed;
    for (int type : RightPartTypes) changed.Right(type).At(2, 1) = 41;
    files::WriteFileAtomic(dir_.File("START/11500101.013"), WorkFileBytes(changed));
    files::WriteFileAtomic(dir_.File("OLD/11500102.013"), std::string(OldWorkFileSize, '\x07'));
  }

  // Runs sample over a fresh copy of the starting work files, without a log.
  Outcome RunFromStart(const std::string& rez, const std::function<void(int& steps)>& sample) {
    fs::copy(dir_.FsPath() / "START", dir_.FsPath() / rez, fs::copy_options::recursive);
    Settings.RezDir = dir_.File(rez);
    files::DeleteFile(LogPath());
    Outcome out;
    try {
      sample(out.Steps);
    } catch (const std::exception& e) {
      out.Error = e.what();
    }
    for (const std::string& name : files::FindFiles(Settings.RezDir, "*"))
      out.WorkFiles[name] = files::ReadFileBytes(files::JoinPath(Settings.RezDir, name));
    out.LogLines = LogLines();
    return out;
  }
  Outcome Batch(const std::vector<BatchLine>& lines, const BatchSamplingOptions& options) {
    return RunFromStart("REZ_BATCH",
                        [&](int& steps) { SampleForestryBatch(lines, options, [&] { ++steps; }); });
  }
  // Each line in a batch of its own, in list order, until one ends with an error.
  Outcome EachAlone(const std::vector<BatchLine>& lines, const BatchSamplingOptions& options) {
    return RunFromStart("REZ_ALONE", [&](int& steps) {
      for (const BatchLine& line : lines) SampleForestryBatch({line}, options, [&] { ++steps; });
    });
  }
  std::string LogPath() const { return files::JoinPath(ProgramDir, "out.err"); }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    if (!files::FileExists(LogPath())) return lines;
    static const std::regex kStamp(R"(\d\d\.\d\d\.\d{4} \d{1,2}:\d\d:\d\d)");
    const std::string log = std::regex_replace(files::ReadFileBytes(LogPath()), kStamp, "<now>");
    for (std::size_t at = 0; at < log.size();) {
      const std::size_t end = std::min(log.find('\n', at), log.size());
      lines.push_back(log.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }
  void ExpectSame(const Outcome& batch, const Outcome& alone) {
    EXPECT_EQ(batch.Error, alone.Error);
    EXPECT_EQ(batch.Steps, alone.Steps);
    EXPECT_EQ(batch.LogLines, alone.LogLines);
    ASSERT_EQ(batch.WorkFiles.size(), alone.WorkFiles.size());
    for (const auto& [name, bytes] : alone.WorkFiles) EXPECT_TRUE(batch.WorkFiles.at(name) == bytes) << name;
  }

  ScopedProgramDir dir_;
};

const std::vector<BatchLine> kLines = {
    {"11500101 Боровое лесничество"_w, true},
    {"11500102 Сосновское лесничество"_w, false},
    {"11500103 Еловское лесничество"_w, true},
    {"11500199 Нет в базе"_w, true},
    {"", true},
    {"11500201 Национальный парк"_w, true},
    {"11500101 Боровое лесничество, ещё раз"_w, true},
    {"11500102 Сосновское лесничество"_w, true},
    {"11507601 Военное лесничество"_w, true},
};

TEST_F(BatchAsAloneTest, TheBatchLeavesWhatEachLineSampledAloneLeaves) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    bool oldFormat;
    const char* error;   // the error that ends both, "" for none
    int steps;           // the lines done before it
    std::string logged;  // a text that a line of both logs holds
  } cases[] = {
      {"plain", [] {}, false, "", 9},
      {"detailed log", [] { Settings.SampleDump = 1; }, false, "", 9},
      {"old-layout changes", [] { Settings.SampleDump = 1; }, true, "", 9},
      {"a table missing in the previous year",
       [this] { files::DeleteFile(dir_.File("A/Sylvar12_11/5000/f301s.dbf")); }, false, "", 9},
      {"a table that is no dBase table",
       [this] { test_tables::WriteFile(dir_.File("B/Sylvar13_11/5000/f200s.dbf"), "no table"); }, false,
       "is not a dBase table", 0},
      {"a work file that cannot be written",
       [this] {
         fs::create_directory(dir_.FsPath() / "START" / "11500103.013");
         files::WriteFileAtomic(dir_.File("START/11500103.013/x"), "");
       },
       false, "File access denied", 2},
      // The two years are read at the same time; what ends the batch is still what a line
      // alone meets first.
      {"tables that are no dBase tables in both years",
       [this] {
         test_tables::WriteFile(dir_.File("A/Sylvar12_11/5000/f200s.dbf"), "no table");
         test_tables::WriteFile(dir_.File("B/Sylvar13_11/5000/f100s.dbf"), "no table");
       },
       false, "A/Sylvar12_11/5000/f200s.dbf", 0},
      {"a table missing in the previous year, one that is no dBase table in the accounting year",
       [this] {
         files::DeleteFile(dir_.File("A/Sylvar12_11/5000/f100s.dbf"));
         test_tables::WriteFile(dir_.File("B/Sylvar13_11/5000/f304s.dbf"), "no table");
       },
       false, "B/Sylvar13_11/5000/f304s.dbf", 0},
      {"no catalogue", [] { files::DeleteFile(files::JoinPath(ProgramDir, "wkol2013.txt")); }, false,
       "File not found", 0},
      {"a table cut inside its records in the accounting year",
       [this] {
         const std::string path = dir_.File("B/Sylvar13_11/5000/f100s.dbf");
         const std::string bytes = files::ReadFileBytes(path);
         test_tables::WriteFile(path, bytes.substr(0, bytes.size() / 2));
       },
       false, "", 9, " повреждена: записей "_w},
      {"a catalogue cut short",
       [] {
         const std::string path = files::JoinPath(ProgramDir, "wkol2013.txt");
         const std::string bytes = files::ReadFileBytes(path);
         test_tables::WriteFile(path, bytes.substr(0, bytes.size() / 2));
       },
       false, "", 9, " Каталог wkol2013.txt: файл обрывается, значений "_w},
      {"a table whose record length is 1",
       [this] {
         const std::string path = dir_.File("A/Sylvar12_11/5000/f200s.dbf");
         std::string bytes = files::ReadFileBytes(path);
         bytes[10] = 1;
         bytes[11] = 0;
         test_tables::WriteFile(path, bytes);
       },
       false, "is not a dBase table: its record length is 1 while", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRegion();
    c.prepare();
    const BatchSamplingOptions options{c.oldFormat, dir_.File("OLD")};
    const Outcome alone = EachAlone(kLines, options);
    const Outcome batch = Batch(kLines, options);
    ExpectSame(batch, alone);
    EXPECT_EQ(batch.Steps, c.steps);
    if (*c.error) {
      EXPECT_NE(batch.Error.find(c.error), std::string::npos) << batch.Error;
    } else {
      EXPECT_EQ(batch.Error, "");
    }
    if (!c.logged.empty()) {
      const auto holds = [&c](const std::string& line) { return line.find(c.logged) != std::string::npos; };
      EXPECT_TRUE(std::any_of(batch.LogLines.begin(), batch.LogLines.end(), holds));
    }
    // A batch that stops at its first line leaves that line's work file as it was.
    if (c.steps == 0) {
      EXPECT_TRUE(batch.WorkFiles.at("11500101.013") ==
                  files::ReadFileBytes(dir_.File("START/11500101.013")));
    }
  }
}

TEST_F(BatchAsAloneTest, ForestriesMissingFromAYearAreLoggedForThatYearOnly) {
  const Outcome batch = Batch(kLines, {});
  const std::string year1 = dir_.File("A/Sylvar12_11/5000/"), year2 = dir_.File("B/Sylvar13_11/5000/");
  std::vector<std::string> expected;
  for (const auto& [code, folder] : {std::pair{"11500103", year2}, {"11500199", year1}, {"11500199", year2}})
    for (const char* table : {"f100s.dbf", "f200s.dbf", "f301s.dbf", "f304s.dbf"})
      expected.push_back("<now> объект "_w + code + " не найден в "_w + folder + table + "\r");
  std::vector<std::string> logged;
  for (const std::string& line : batch.LogLines)
    if (!line.empty()) logged.push_back(line);
  EXPECT_EQ(logged, expected);
  TableSet missing;
  FillFromWorkFileBytes(missing, batch.WorkFiles.at("11500103.013"));
  EXPECT_GT(missing.Left(1).At(1, 1), 0);
  EXPECT_EQ(missing.Left(1).At(1, 2), 0);
  EXPECT_EQ(missing.Left(1).At(1, 4), missing.Left(1).At(1, 1));  // the decrease
}

}  // namespace
