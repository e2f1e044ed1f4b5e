// The demo generator's command line, run as a person runs it, in an empty folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/program_dir.h"

namespace {

namespace fs = std::filesystem;

class MakeDemoTest : public ::testing::Test {
 protected:
  struct Run {
    int status = -1;
    std::string out, err;
  };

  // make_demo with the arguments (plain words), started in the empty folder work/.
  Run MakeDemo(const std::string& args) {
    const std::string command = "cd '" + work_.string() + "' && '" GLRDYN_MAKE_DEMO "' " + args + " >'" +
                                (dir_.FsPath() / "out").string() + "' 2>'" +
                                (dir_.FsPath() / "err").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, files::ReadFileBytes(dir_.File("out")),
            files::ReadFileBytes(dir_.File("err"))};
  }
  bool NothingMade() const { return fs::is_empty(work_); }

  void SetUp() override { fs::create_directory(work_); }

  ScopedProgramDir dir_;
  fs::path work_ = dir_.FsPath() / "work";
};

TEST_F(MakeDemoTest, HelpTellsTheFolderEveryOptionAndWhatIsMadeAndMakesNothing) {
  for (const char* args : {"--help", "demo --help", "demo --seed 7 --help", "demo --bogus --help"}) {
    const Run run = MakeDemo(args);
    EXPECT_EQ(run.status, 0) << args;
    EXPECT_EQ(run.err, "") << args;
    EXPECT_TRUE(run.out.starts_with(
        "usage: make_demo <folder> [--years Y,Y...] [--forestries N] [--records N] [--seed N]\n"
        "       make_demo --help\n"))
        << args;
    for (const char* told :
         {"\nWrites a demo installation into <folder>, the root of the drive",
          "\n  <folder>/Sylvar<yy>_11/<subject>/ ", "\n  <folder>/Sylvar<yy>_11/9999/ ",
          "\n  <folder>/Sylvar<yy>_11/NSI<yy>_11/ ", "\n  <folder>/GLR/ ", "\n  --years Y,Y... ",
          "(default 2012,2013)\n", "\n  --forestries N ", "(default 24)\n", "\n  --records N ",
          "(default 0)\n", "\n  --seed N ", "(default 2013)\n", "\n  --help "})
      EXPECT_NE(run.out.find(told), std::string::npos) << args << ": " << told;
    EXPECT_TRUE(NothingMade()) << args;
  }
}

TEST_F(MakeDemoTest, AnUnknownOptionOrAnIncompleteLineIsRefusedAndNothingIsMade) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--bogus", "make_demo: unknown option --bogus"},
      {"-h", "make_demo: unknown option -h"},
      {"demo --bogus 1", "make_demo: unknown option --bogus"},
      {"demo --forestries 2 -x 1", "make_demo: unknown option -x"},
      {"demo other", "make_demo: unexpected argument other"},
      {"--seed 7 demo", "make_demo: the folder comes before the options"},
      {"", "make_demo: no folder given"},
      {"demo --seed", "make_demo: no value for --seed"},
      {"demo --years 2012,13", "make_demo: a year has four digits"},
  };
  for (const auto& c : cases) {
    const Run run = MakeDemo(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.err,
              std::string(c.message) +
                  "\nusage: make_demo <folder> [--years Y,Y...] [--forestries N] [--records N] [--seed N]\n"
                  "       make_demo --help\n")
        << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_TRUE(NothingMade()) << c.args;
  }
}

TEST_F(MakeDemoTest, AFolderWithOptionsGetsTheInstallationOfThoseOptions) {
  const Run run = MakeDemo("demo --years 2013 --forestries 1 --records 10 --seed 5");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_regular_file(work_ / "demo" / "GLR" / "wkol2013.txt"));
  EXPECT_TRUE(fs::is_regular_file(work_ / "demo" / "Sylvar13_11" / "NSI13_11" / "slv_org_11.dbf"));
  EXPECT_FALSE(fs::exists(work_ / "demo" / "Sylvar12_11"));
}

}  // namespace
