/*
 * Checks whole-file reading and atomic saving, the text reader and the path helpers. The file
 * tests each get their own folder, where they provoke failed, refused and killed saves and then
 * look at what is left on disk. A save works through a numbered temporary beside its target, so
 * the tests check both that the old content survives a failure and that stale temporaries are
 * removed without touching other files. The reader and path tests need no folder.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  // The process number and the test name keep parallel runs apart. The folder is removed first
  // because a process number can come round again and find old leftovers.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("glrdyn-files-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // A folder without owner rights could not be emptied, so they are put back before the removal.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
  // The files functions take Windows-1251 text, while dir_ stays a native path for direct checks
  // through std::filesystem.
  std::string Path(const std::string& name) const { return text::Utf8ToCp1251(dir_.string()) + "/" + name; }
  std::filesystem::path dir_;
};

TEST_F(FilesTest, ReadingAMissingFileRaisesFileNotFound) {
  try {
    files::ReadFileBytes(Path("none.txt"));
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "File not found");
    EXPECT_EQ(e.ErrorCode, ioFileNotFound);
  }
}

TEST_F(FilesTest, AtomicWriteReplacesContentAndCyrillicNamesReachTheFileSystem) {
  const std::string path = Path("лес.txt"_w);
  files::WriteFileAtomic(path, "one");
  files::WriteFileAtomic(path, "two");
  EXPECT_EQ(files::ReadFileBytes(path), "two");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "лес.txt"));
  // The upper-case pattern finds the lower-case extension, and the result holds bare names without
  // the folder.
  EXPECT_EQ(files::FindFiles(text::Utf8ToCp1251(dir_.string()), "*.TXT"), std::vector<std::string>{"лес.txt"_w});
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileByteForByte) {
  const std::string path = Path("keep.bin");
  files::WriteFileAtomic(path, "old content");
  // Armed only after the first save, so that the failure hits the second one.
  files::FailNthWriteForTesting(1);
  EXPECT_THROW(files::WriteFileAtomic(path, "new content"), EInOutError);
  EXPECT_EQ(files::ReadFileBytes(path), "old content");
  EXPECT_EQ(files::FindFiles(text::Utf8ToCp1251(dir_.string()), "*").size(), 1u);  // no temporary left
}

// Root passes the mode bits, and replacing a file by rename needs no write permission on it, so a
// refusal here cannot come from the kernel's ordinary checks alone.
TEST_F(FilesTest, ReadOnlyTargetIsAccessDeniedEvenForRoot) {
  const std::string path = Path("ro.cnf");
  files::WriteFileAtomic(path, "x");
  ::chmod(files::SystemPath(path).c_str(), 0444);
  try {
    files::WriteFileAtomic(path, "y");
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "File access denied");
  }
  EXPECT_EQ(files::ReadFileBytes(path), "x");
}

// The names in the test's folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so sorting makes the comparisons by position and by
  // whole list dependable.
  std::sort(names.begin(), names.end());
  return names;
}

void Touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

TEST_F(FilesTest, ASaveKilledMidwayLeavesTheOldFileAndTheNextSaveRemovesItsTemporary) {
  const std::string path = Path("mnc2000.cnf");
  files::WriteFileAtomic(path, "old");
  // A child saves a file larger than it may write; the kernel kills it in the middle of
  // writing its temporary.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The save of 4096 bytes gets 100 bytes out before the limit stops it, which gives the
    // temporary its checked size. The zero core limit keeps the fatal signal from leaving a core
    // file.
    const rlimit noCore{0, 0}, smallFiles{100, 100};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &smallFiles);
    // An ignored signal is inherited through fork, and then the write would merely fail instead of
    // killing the child.
    std::signal(SIGXFSZ, SIG_DFL);
    files::WriteFileAtomic(path, std::string(4096, 'n'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;

  const std::vector<std::string> left = NamesIn(dir_);
  // The target and one temporary remain. The target sorts first because its name is the beginning
  // of the other.
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], "mnc2000.cnf");
  EXPECT_TRUE(left[1].starts_with("mnc2000.cnf.tmp")) << left[1];
  EXPECT_EQ(std::filesystem::file_size(dir_ / left[1]), 100u);
  EXPECT_EQ(files::ReadFileBytes(path), "old");

  files::WriteFileAtomic(path, "new");
  EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{"mnc2000.cnf"});
  EXPECT_EQ(files::ReadFileBytes(path), "new");
}

// A removable name is the exact target name, then .tmp, then digits only. One digit and nine
// digits match, while none or ten do not, and letter case counts.
TEST_F(FilesTest, ASaveRemovesOnlyTheTemporariesThatItsOwnNamingRuleMakesForItsFile) {
  struct Case {
    const char* name;
    bool removed;
  };
  const Case cases[] = {
      {"mnc2000.cnf.tmp0", true},
      {"mnc2000.cnf.tmp123456789", true},
      {"mnc2000.cnf.tmp", false},
      {"mnc2000.cnf.tmp1234567890", false},  // more digits than the rule makes
      {"mnc2000.cnf.tmp12a", false},
      {"mnc2000.cnf.tmp-1", false},
      {"mnc2000.cnf.tmp5.tmp7", false},  // the temporary of another name
      {"MNC2000.CNF.tmp5", false},
      {"xmnc2000.cnf.tmp5", false},
      {"color.lst.tmp5", false},
      {"mnc2000.cnf.bak", false},
  };
  for (const Case& c : cases) Touch(dir_ / c.name);
  files::WriteFileAtomic(Path("mnc2000.cnf"), "saved");
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir_ / c.name), !c.removed) << c.name;
  EXPECT_EQ(files::ReadFileBytes(Path("mnc2000.cnf")), "saved");
}

TEST_F(FilesTest, ATemporaryThatARunningSaveHoldsIsLeftAlone) {
  const std::filesystem::path running = dir_ / "color.lst.tmp42";
  Touch(running);
  const int fd = ::open(running.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // A flock lock belongs to the open file description, so it also conflicts with a separate open
  // made by the save in this same process. Closing fd drops the lock, and the next save may then
  // remove the file.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // as the save that writes it holds it
  files::WriteFileAtomic(Path("color.lst"), "1");
  EXPECT_TRUE(std::filesystem::exists(running));
  ::close(fd);
  files::WriteFileAtomic(Path("color.lst"), "2");
  EXPECT_FALSE(std::filesystem::exists(running));
}

TEST(TextReaderTest, ReadsIntegersAndBoundedLinesAsTheRunTimeLibraryDoes) {
  TextReader r("  12 rest\r\n\r\n -7\r\nABCDEFGHIJ\r\nlast");
  // The rest of the line after the number is dropped, so the next read starts at the blank line.
  EXPECT_EQ(r.ReadIntegerLine(), 12);
  EXPECT_EQ(r.ReadIntegerLine(), -7);  // blank line skipped before the number
  // The limit cuts the ten letters to eight and the remaining IJ is discarded, since the next read
  // already gives the following line.
  EXPECT_EQ(r.ReadLine(8), "ABCDEFGH");
  EXPECT_EQ(r.ReadLine(), "last");
  EXPECT_TRUE(r.Eof());
  EXPECT_EQ(r.ReadLine(), "");
}

TEST(TextReaderTest, ANonNumberWhereANumberIsExpectedIsInvalidNumericInput) {
  // A blank may follow the number, as in "12 rest", but a letter directly after the digits makes
  // the whole input invalid.
  TextReader r("12x\r\n");
  try {
    r.ReadIntegerLine();
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "Invalid numeric input");
  }
}

TEST(PathsTest, DriveLettersMapThroughTheEnvironment) {
  ::setenv("GLRDYN_DRIVE_D", "/srv/demo", 1);
  EXPECT_EQ(files::SystemPath("D:\\Sylvar12_11\\1100"), "/srv/demo/Sylvar12_11/1100");
  // C has no mapping here and stands for the root of the file system.
  EXPECT_EQ(files::SystemPath("C:\\x"), "/x");
  ::unsetenv("GLRDYN_DRIVE_D");
  EXPECT_EQ(files::ExtractFileName("a/b\\c.013"), "c.013");
  EXPECT_EQ(files::ExtractFileExt("REZ/11000101.013"), ".013");
  EXPECT_EQ(files::ChangeFileExt("REZ/a.013", ".arj"), "REZ/a.arj");
}

}  // namespace
