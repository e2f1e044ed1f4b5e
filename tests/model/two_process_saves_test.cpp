// Two copies of the program on one program folder save the same work file and settings
// file over and over: no save may fail the other's, no file may be torn, and no temporary
// may be left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "distinct_cells.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"

namespace {

constexpr auto kRunFor = std::chrono::seconds(10);

// What one process saw while it saved.
struct SaveRun {
  int saves = 0;
  int failed = 0;
  int torn = 0;  // a file that read as neither process's content
  std::string firstError;
};

// The content that each process saves.
struct Contents {
  std::string settings[2];
  std::string workFile[2];
};

class TwoProcessSavesTest : public ::testing::Test {
 protected:
  void SetUp() override { files::CreateDir(dir_.File("REZ")); }
  void TearDown() override {
    ResetSettingsForTesting();
    ResetTableStoreForTesting();
  }

  std::string Cnf() const { return dir_.File(SettingsFileName); }
  std::string WorkFile() const { return dir_.File("REZ/11010101.013"); }

  // Makes process p's record and working set current.
  static void UseStateOf(int p) {
    Settings = CntrlRecord();
    Settings.Level = 1;
    Settings.ObjectName = "Процесс "_w + std::to_string(p);
    Settings.ForestryList = {{1, "11010101", '1', "Северное"_w}};
    FillDistinct(WorkingSet, 1000 * (p + 1));
  }

  // Each process's bytes, as a save of its own writes them.
  Contents SavedContents() const {
    Contents c;
    for (int p = 0; p < 2; ++p) {
      UseStateOf(p);
      SaveSettings(Cnf());
      WriteWorkFile(WorkFile());
      c.settings[p] = files::ReadFileBytes(Cnf());
      c.workFile[p] = files::ReadFileBytes(WorkFile());
    }
    return c;
  }

  // Saves both files as process p until the time is up, reading each back after its save.
  SaveRun SaveRepeatedly(int p, const Contents& c) const {
    UseStateOf(p);
    SaveRun run;
    const auto readsWhole = [](const std::string& path, const std::string(&whole)[2]) {
      const std::string bytes = files::ReadFileBytes(path);
      return bytes == whole[0] || bytes == whole[1];
    };
    const auto end = std::chrono::steady_clock::now() + kRunFor;
    while (std::chrono::steady_clock::now() < end) {
      try {
        SaveSettings(Cnf());
        run.torn += !readsWhole(Cnf(), c.settings);
        WriteWorkFile(WorkFile());
        run.torn += !readsWhole(WorkFile(), c.workFile);
        run.saves += 2;
      } catch (const std::exception& e) {
        if (run.failed++ == 0) run.firstError = e.what();
      }
    }
    return run;
  }

  ScopedProgramDir dir_;
};

// The other process reports its run on a pipe: "saves failed torn" and the first error.
void SendRun(int fd, const SaveRun& run) {
  const std::string line = std::to_string(run.saves) + " " + std::to_string(run.failed) + " " +
                           std::to_string(run.torn) + " " + run.firstError;
  (void)::write(fd, line.data(), line.size());
}

SaveRun ReceiveRun(int fd) {
  std::string line;
  char buf[512];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) line.append(buf, static_cast<std::size_t>(n));
  SaveRun run;
  int used = 0;
  if (std::sscanf(line.c_str(), "%d %d %d %n", &run.saves, &run.failed, &run.torn, &used) == 3)
    run.firstError = line.substr(static_cast<std::size_t>(used));
  return run;
}

void ExpectCleanRun(const SaveRun& run, const std::string& who) {
  SCOPED_TRACE(who + ", " + std::to_string(run.saves) + " saves");
  EXPECT_GT(run.saves, 0);
  EXPECT_EQ(run.failed, 0) << "first error: " << run.firstError;
  EXPECT_EQ(run.torn, 0);
}

// The other process is a fork of this one; each saves its own record and working set.
TEST_F(TwoProcessSavesTest, SavesOfTheSameFilesNeverFailEachOther) {
  const Contents contents = SavedContents();
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    ::close(pipeFds[0]);
    SendRun(pipeFds[1], SaveRepeatedly(1, contents));
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  const SaveRun mine = SaveRepeatedly(0, contents);
  const SaveRun theirs = ReceiveRun(pipeFds[0]);
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

  ExpectCleanRun(mine, "this process");
  ExpectCleanRun(theirs, "the other process");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.FsPath()))
    names.push_back(entry.path().lexically_relative(dir_.FsPath()).string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"REZ", "REZ/11010101.013", "mnc2000.cnf"}));
}

}  // namespace
