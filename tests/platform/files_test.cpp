#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("glrdyn-files-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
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
  EXPECT_EQ(files::FindFiles(text::Utf8ToCp1251(dir_.string()), "*.TXT"), std::vector<std::string>{"лес.txt"_w});
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileByteForByte) {
  const std::string path = Path("keep.bin");
  files::WriteFileAtomic(path, "old content");
  files::FailNthWriteForTesting(1);
  EXPECT_THROW(files::WriteFileAtomic(path, "new content"), EInOutError);
  EXPECT_EQ(files::ReadFileBytes(path), "old content");
  EXPECT_EQ(files::FindFiles(text::Utf8ToCp1251(dir_.string()), "*").size(), 1u);  // no temporary left
}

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

TEST(TextReaderTest, ReadsIntegersAndBoundedLinesAsTheRunTimeLibraryDoes) {
  TextReader r("  12 rest\r\n\r\n -7\r\nABCDEFGHIJ\r\nlast");
  EXPECT_EQ(r.ReadIntegerLine(), 12);
  EXPECT_EQ(r.ReadIntegerLine(), -7);  // blank line skipped before the number
  EXPECT_EQ(r.ReadLine(8), "ABCDEFGH");
  EXPECT_EQ(r.ReadLine(), "last");
  EXPECT_TRUE(r.Eof());
  EXPECT_EQ(r.ReadLine(), "");
}

TEST(TextReaderTest, ANonNumberWhereANumberIsExpectedIsInvalidNumericInput) {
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
  EXPECT_EQ(files::SystemPath("C:\\x"), "/x");
  ::unsetenv("GLRDYN_DRIVE_D");
  EXPECT_EQ(files::ExtractFileName("a/b\\c.013"), "c.013");
  EXPECT_EQ(files::ExtractFileExt("REZ/11000101.013"), ".013");
  EXPECT_EQ(files::ChangeFileExt("REZ/a.013", ".arj"), "REZ/a.arj");
}

}  // namespace
