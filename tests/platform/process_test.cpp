#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"

namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLineTest, WindowsRulesForBlanksQuotesAndBackslashes) {
  const struct {
    const char* line;
    Args args;
  } cases[] = {
      {" a -e  /p/ARH/05140709 /p/REZ/*.013", {"a", "-e", "/p/ARH/05140709", "/p/REZ/*.013"}},
      {"a\tb   c ", {"a", "b", "c"}},
      {"", {}},
      {"   ", {}},
      {R"("a b" c)", {"a b", "c"}},
      {R"(x"a b"y)", {"xa by"}},
      {R"("")", {""}},
      {R"(a "" b)", {"a", "", "b"}},
      {R"(C:\REZ\a.013)", {R"(C:\REZ\a.013)"}},   // backslashes before no quote are literal
      {R"(a\\b)", {R"(a\\b)"}},
      {R"(a\"b)", {R"(a"b)"}},                    // odd count: a literal quote
      {R"(a\\"b c")", {R"(a\b c)"}},              // even count: half of them, the quote opens
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"("C:\dir\\" next)", {R"(C:\dir\)", "next"}},
      {R"("a""b")", {R"(a"b)"}},                  // "" inside quotes is one quote
      {R"("open to the end)", {"open to the end"}},
  };
  for (const auto& c : cases) EXPECT_EQ(process::SplitCommandLine(c.line), c.args) << c.line;
}

// A quoted argument comes back whole from the split, blanks and trailing backslashes
// included; one holding a quote could add arguments of its own and is refused.
TEST(QuoteArgumentTest, QuotedArgumentsSplitBackWholeAndQuotesAreRefused) {
  for (const std::string& arg : Args{"/p/ARH/05140709", "/a folder/REZ/*.013", R"(C:\dir\)", "", "лес"_w}) {
    const std::string line = "a " + process::QuoteArgument(arg) + " " + process::QuoteArgument("x");
    EXPECT_EQ(process::SplitCommandLine(line), (Args{"a", arg, "x"})) << line;
  }
  try {
    process::QuoteArgument("/p/a\" -r b");
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(std::string(e.what()), "Недопустимое имя файла: /p/a\" -r b"_w);
  }
}

// Waits until a file that a started program writes appears.
bool AppearsSoon(const std::filesystem::path& file) {
  for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(file);
}

TEST(StartProgramTest, ArgumentsReachTheProgramAsFileSystemPathsWithoutAShell) {
  ScopedProgramDir dir;
  ::setenv("GLRDYN_DRIVE_A", (dir.FsPath() / "floppy").c_str(), 1);
  std::filesystem::create_directory(dir.FsPath() / "floppy");
  // A quoted name with a blank, a Cyrillic name, a drive path with backslashes, and text a
  // shell would run.
  const std::string line = "\"" + dir.File("a b.txt") + "\" " + dir.File("лес.txt"_w) + " A:\\REZ.txt " +
                           dir.File("x;touch ") + dir.File("injected");
  EXPECT_TRUE(process::StartProgram("/usr/bin/touch", line));
  // touch makes its files in argument order: the last one tells that all are there.
  EXPECT_TRUE(AppearsSoon(dir.FsPath() / "injected"));  // a plain second argument
  EXPECT_TRUE(std::filesystem::exists(dir.FsPath() / "x;touch"));
  EXPECT_TRUE(std::filesystem::exists(dir.FsPath() / "a b.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir.FsPath() / "лес.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir.FsPath() / "floppy" / "REZ.txt"));
  ::unsetenv("GLRDYN_DRIVE_A");
}

TEST(StartProgramTest, AMissingProgramIsNotStarted) {
  ScopedProgramDir dir;
  EXPECT_FALSE(process::StartProgram(dir.File("arj.exe"), " a x"));
  EXPECT_EQ(process::RunProgramAndWait(dir.File("arj.exe"), " a x"), -1);
}

TEST(RunProgramAndWaitTest, ReturnsTheExitCodeAndGivesNoStandardInput) {
  EXPECT_EQ(process::RunProgramAndWait("/bin/true", ""), 0);
  EXPECT_EQ(process::RunProgramAndWait("/bin/sh", R"(-c "exit 3")"), 3);
  // A program that asks a question reads the end of /dev/null instead of waiting for an answer.
  EXPECT_EQ(process::RunProgramAndWait("/bin/sh", R"(-c "read answer; exit $?")"), 1);
  EXPECT_EQ(process::RunProgramAndWait("/bin/sh", R"(-c "test $(readlink /proc/self/fd/0) = /dev/null")"), 0);
}

void MakeExecutable(const std::filesystem::path& file) {
  std::ofstream(file) << "#!/bin/sh\n";
  ::chmod(file.c_str(), 0755);
}

TEST(FindProgramTest, TheProgramFolderComesBeforeThePath) {
  ScopedProgramDir dir;
  std::filesystem::create_directory(dir.FsPath() / "bin");
  MakeExecutable(dir.FsPath() / "bin" / "arj");
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (dir.FsPath() / "bin").c_str(), 1);
  EXPECT_EQ(process::FindProgram(dir.Path(), "arj"), dir.Path() + "/bin/arj");
  MakeExecutable(dir.FsPath() / "arj");
  EXPECT_EQ(process::FindProgram(dir.Path(), "arj"), dir.File("arj"));
  MakeExecutable(dir.FsPath() / "arj.exe");
  EXPECT_EQ(process::FindProgram(dir.Path(), "arj"), dir.File("arj.exe"));
  std::ofstream(dir.FsPath() / "nothing");  // not executable
  EXPECT_EQ(process::FindProgram(dir.Path(), "nothing"), "");
  ::setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
