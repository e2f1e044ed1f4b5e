/*
 * Checks the archiving of the year's work files: the pure rules for stamps, names and deletions,
 * then whole runs against real folders and the real arj program. A run takes its folder from
 * Settings and its time from a pinned clock, may ask about old archives, and starts the archiver
 * without waiting for it. The tests therefore poll "arj l" until the new archive can be read
 * before they compare its names. Settings and the clock are global, so the fixture sets both
 * before a test and restores them afterwards.
 */
#include "services/rez_archive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "support/program_dir.h"
#include "toolkit/scripted_dialogs.h"

namespace {

using dialogs::MsgResult;

// Gives the stamp "130305140709" and so the archive name "05140709", which the tests below spell
// out.
const datetime::DateTime kFifthOfMarch = {2013, 3, 5, 14, 7, 9};

// What "arj l" says about an archive; empty while the archive cannot be read.
std::string ArjListing(const std::string& archive) {
  std::string out;
  // Standard input comes from /dev/null so that arj cannot sit waiting for an answer. The quotes
  // keep a path with blanks in one piece, but a path must not itself hold a single quote.
  FILE* pipe = ::popen(("arj l '" + text::Cp1251ToUtf8(archive) + "' </dev/null 2>/dev/null").c_str(), "r");
  char buffer[512];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  // A non-zero exit status discards whatever was printed, so a half-written archive counts as not
  // there yet.
  return pipe != nullptr && ::pclose(pipe) == 0 ? out : std::string();
}

// The names an archive holds, once the archiver (not waited for) has written it.
std::vector<std::string> NamesInArchive(const std::string& archive) {
  std::string listing;
  // Gives up after 200 rounds of 25 ms, about five seconds plus the time arj takes. The result is
  // then an empty list, which fails the caller's comparison instead of hanging the test.
  for (int i = 0; i < 200 && listing.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    listing = ArjListing(archive);
  }
  std::vector<std::string> names;
  bool inTable = false;
  std::size_t start = 0;
  while (start < listing.size()) {
    const std::size_t end = listing.find('\n', start);
    const std::string line = listing.substr(start, end - start);
    start = end == std::string::npos ? listing.size() : end + 1;
    // Dashed lines enclose the file rows: the first one switches the table on and the next
    // switches it off, which keeps the heading and the totals out.
    if (line.rfind("------------", 0) == 0) {
      inTable = !inTable;
      continue;
    }
    // Takes the text up to the first blank, so file names used with this helper must not contain
    // blanks.
    if (inTable) names.push_back(line.substr(0, line.find(' ')));
  }
  return names;
}

class RezArchiveTest : public ::testing::Test {
 protected:
  RezArchiveTest() {
    ResetSettingsForTesting();
    Settings.RezDir = dir.File("REZ");
    // An old, recognisable value: a run that archives replaces it, and a run that stops early must
    // leave it alone.
    Settings.LastArchiveStamp = "120101000000";
    files::CreateDir(Settings.RezDir);
    files::CreateDir(arh);
    datetime::SetNowForTesting(kFifthOfMarch);
  }
  ~RezArchiveTest() override {
    datetime::SetNowForTesting(std::nullopt);
    ResetSettingsForTesting();
  }
  // Each file holds its own name as content.
  void PutFiles(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) files::WriteFileAtomic(files::JoinPath(folder, name), name);
  }
  std::string Question() const { return "Многовато файлов в архиве "_w + arh + "/Надо бы почистить!!!"_w; }

  std::string DirText() const { return text::Cp1251ToUtf8(dir.Path()); }

  ScopedProgramDir dir;
  // Declared after dir because its initialiser calls dir.File; members are initialised in order of
  // declaration.
  std::string arh = dir.File("ARH");
  dialogs::ScriptedDialogs answers;
};

// The stamp is year, month, day, hour, minute and second with two digits each. The archive name
// drops the first four, year and month, so "130305140709" becomes "05140709". Both paths are
// quoted for the sake of folders with blanks.
TEST(RezArchiveRulesTest, StampNameAndParameterLine) {
  const std::string stamp = rez_archive::Stamp(kFifthOfMarch);
  EXPECT_EQ(stamp, "130305140709");
  EXPECT_EQ(rez_archive::ArchiveName(stamp), "05140709");
  EXPECT_EQ(rez_archive::ArchiverParameters("/prog", "05140709", "/prog/REZ", ".013"),
            " a -e  \"/prog/ARH/05140709\" \"/prog/REZ/*.013\"");
}

// Ten archives are left alone. The eleventh triggers the deletion of the first seven in list
// order, leaving four.
TEST(RezArchiveRulesTest, OldArchivesGoFromElevenOnSevenAtATime) {
  std::vector<std::string> listed;
  for (int i = 1; i <= 10; ++i) listed.push_back(std::to_string(10 + i) + ".arj");
  EXPECT_TRUE(rez_archive::ArchivesToDelete(listed).empty());
  listed.push_back("99.arj");
  EXPECT_EQ(rez_archive::ArchivesToDelete(listed),
            (std::vector<std::string>{"11.arj", "12.arj", "13.arj", "14.arj", "15.arj", "16.arj", "17.arj"}));
}

TEST_F(RezArchiveTest, TheArchiveHoldsExactlyTheYearsWorkFilesWithoutFolders) {
  // Besides three files that belong in the archive there are near misses: last year's .012, the
  // longer .0131 and a text file.
  PutFiles(Settings.RezDir,
           {"11000001.013", "000001.013", "11000002.013", "11000001.012", "11000001.0131", "notes.txt"});
  rez_archive::ArchiveRezFiles(dir.Path(), ".013");
  EXPECT_TRUE(answers.messages.empty());
  EXPECT_EQ(Settings.LastArchiveStamp, "130305140709");
  EXPECT_EQ(NamesInArchive(files::JoinPath(arh, "05140709.arj")),
            (std::vector<std::string>{"000001.013", "11000001.013", "11000002.013"}));
}

TEST_F(RezArchiveTest, AFolderWithABlankStaysOneArgument) {
  Settings.RezDir = dir.File("REZ 2013");
  files::CreateDir(Settings.RezDir);
  PutFiles(Settings.RezDir, {"11000001.013"});
  rez_archive::ArchiveRezFiles(dir.Path(), ".013");
  EXPECT_EQ(NamesInArchive(files::JoinPath(arh, "05140709.arj")), std::vector<std::string>{"11000001.013"});
}

TEST_F(RezArchiveTest, OldArchivesAreOfferedFromElevenOn) {
  struct Case {
    int archives;
    std::vector<MsgResult> answer;
    std::size_t questions;
    std::size_t left;  // old archives left beside the new one
  };
  // Ten archives raise no question; eleven raise one, and "No" keeps them all while "Yes" leaves
  // 11 - 7 = 4.
  const Case cases[] = {{10, {}, 0, 10}, {11, {MsgResult::No}, 1, 11}, {11, {MsgResult::Yes}, 1, 4}};
  for (const Case& c : cases) {
    ScopedProgramDir fresh;
    dialogs::ScriptedDialogs script;
    for (MsgResult r : c.answer) script.Answer(r);
    const std::string folder = fresh.File("ARH");
    files::CreateDir(folder);
    // Letters from A on give names that sort in the order of creation, up to "0101010K.arj" for
    // eleven.
    for (int i = 0; i < c.archives; ++i)
      PutFiles(folder, {"0101010" + std::string(1, char('A' + i)) + ".arj"});
    Settings.RezDir = fresh.File("REZ");
    rez_archive::ArchiveRezFiles(fresh.Path(), ".013");
    const std::string question = "confirmation yes/no: Многовато файлов в архиве " +
                                 text::Cp1251ToUtf8(folder) + "/Надо бы почистить!!!";
    EXPECT_EQ(Seen(script), std::vector<std::string>(c.questions, question)) << c.archives;
    // The pattern leaves out the new archive 05140709.arj, which the archiver may or may not have
    // written by now, so the count does not depend on timing.
    std::vector<std::string> old = files::FindFiles(folder, "0101010*.arj");
    EXPECT_EQ(old.size(), c.left) << c.archives;
    if (c.left == 4) {
      EXPECT_EQ(old.front(), "0101010H.arj");  // the first seven listed went
    }
  }
}

TEST_F(RezArchiveTest, MissingArchiverOrFolderStopsWithItsMessageAfterTheQuestion) {
  for (int i = 0; i < 11; ++i) PutFiles(arh, {"0101010" + std::string(1, char('A' + i)) + ".arj"});
  answers.Answer(MsgResult::Yes);
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", "/nonexistent", 1);
  rez_archive::ArchiveRezFiles(dir.Path(), ".013");
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(Seen(answers),
            (std::vector<std::string>{"confirmation yes/no: " + text::Cp1251ToUtf8(Question()),
                                      "information ok: Не найден архиватор arj.exe в " + DirText()}));
  // The confirmed deletion comes before the search for the archiver, so seven old archives are
  // gone although no new one is made.
  EXPECT_EQ(files::FindFiles(arh, "*.arj").size(), 4u);
  EXPECT_EQ(Settings.LastArchiveStamp, "120101000000");

  answers.messages.clear();
  ASSERT_TRUE(std::filesystem::remove_all(std::filesystem::path(text::Cp1251ToUtf8(arh))) > 0);
  // With the whole ARH folder removed there is nothing to count, so the error comes without a
  // question before it.
  rez_archive::ArchiveRezFiles(dir.Path(), ".013");
  EXPECT_EQ(Seen(answers), std::vector<std::string>{"error ok: Не создана папка архива ARH в " + DirText()});
  EXPECT_EQ(Settings.LastArchiveStamp, "120101000000");
}

}  // namespace
