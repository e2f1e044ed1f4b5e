/*
 * Checks that the settings record goes to its text file and back without loss, and that neither a
 * damaged file nor a failed save destroys what was there. The tests share the global Settings and
 * one sample, FilledRecord, whose exact file image is kFilledFile; many cases are that image cut
 * or altered at a place found by searching for its text. A load either replaces the record or
 * raises and leaves it alone, and a save first keeps an unreadable file under another name.
 */
#include "model/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"

using namespace std::string_literals;

namespace {

// Works on a settings file in a temporary folder, so no real settings are touched. The write
// failure that a test may arm is global and is disarmed afterwards, or it would hit a later test.
class SettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ResetSettingsForTesting();
    files::FailNthWriteForTesting(0);
  }
  std::string Cnf() const { return dir_.File(SettingsFileName); }
  ScopedProgramDir dir_;
};

// A record with every field set to something other than its start value.
CntrlRecord FilledRecord() {
  // The values stay within the limits of their fields, such as two characters for YearYY and eight
  // for a code, so that a round trip changes none of them. One third organisation has an empty
  // name, to show that an empty line survives.
  CntrlRecord r;
  r.Level = 1;
  r.AutoSave = 1;
  r.SummaryInObjectUnits = 1;
  r.ObjectIndex = 3;
  r.PrevYear = 2012;
  r.Year = 2013;
  r.YearYY = "13";
  r.ObjectCode = "11020304";
  r.SpareFlag = 255;
  r.ObjectName = "Лесничество Северное"_w;
  r.HideDosSummary = 1;
  r.SampleDump = 1;
  r.AutoArchive = 1;
  r.LastArchiveStamp = "130212101112";
  r.NoStartHints = 1;
  r.Version = "Версия 6.06.#10  12/02/2013"_w;
  r.SubjectFolder = "0200";
  r.BaseDir1 = "D:\\Sylvar12_11";
  r.BaseDir2 = "D:\\Sylvar13_11";
  r.RezDir = "/prog/REZ";
  r.TxtDir = "/prog/TXT";
  r.SubjectList = {{1, "11020000", "Область"_w}};
  r.ThirdOrgList = {{1, "11990000", "Прочие"_w}, {1, "11980000", ""}};
  r.ForestryList = {{1, "11020301", '1', "Первое"_w}, {1, "11020302", 'A', "Второе"_w}};
  return r;
}

// One value a line, each ended by CR LF: 21 single values, then the lengths of the three lists, 1,
// 2 and 2, then their items. A subject or third organisation takes two lines, code and name; a
// forestry takes three, with its kind between them. The Active flag has no line.
const std::string kFilledFile =
    "1\r\n1\r\n1\r\n3\r\n2012\r\n2013\r\n13\r\n11020304\r\n255\r\n"s + "Лесничество Северное"_w +
    "\r\n1\r\n1\r\n1\r\n130212101112\r\n1\r\n" + "Версия 6.06.#10  12/02/2013"_w +
    "\r\n0200\r\nD:\\Sylvar12_11\r\nD:\\Sylvar13_11\r\n/prog/REZ\r\n/prog/TXT\r\n1\r\n2\r\n2\r\n"
    "11020000\r\n" +
    "Область"_w + "\r\n11990000\r\n" + "Прочие"_w +
    "\r\n11980000\r\n\r\n"
    "11020301\r\n1\r\n" +
    "Первое"_w + "\r\n11020302\r\nA\r\n" + "Второе"_w + "\r\n";

// The sizes are asserted before the loops, because indexing the shorter list would run past its
// end.
void ExpectSameRecord(const CntrlRecord& a, const CntrlRecord& b) {
  EXPECT_EQ(a.Level, b.Level);
  EXPECT_EQ(a.AutoSave, b.AutoSave);
  EXPECT_EQ(a.SummaryInObjectUnits, b.SummaryInObjectUnits);
  EXPECT_EQ(a.ObjectIndex, b.ObjectIndex);
  EXPECT_EQ(a.PrevYear, b.PrevYear);
  EXPECT_EQ(a.Year, b.Year);
  EXPECT_EQ(a.YearYY, b.YearYY);
  EXPECT_EQ(a.ObjectCode, b.ObjectCode);
  EXPECT_EQ(a.SpareFlag, b.SpareFlag);
  EXPECT_EQ(a.ObjectName, b.ObjectName);
  EXPECT_EQ(a.HideDosSummary, b.HideDosSummary);
  EXPECT_EQ(a.SampleDump, b.SampleDump);
  EXPECT_EQ(a.AutoArchive, b.AutoArchive);
  EXPECT_EQ(a.LastArchiveStamp, b.LastArchiveStamp);
  EXPECT_EQ(a.NoStartHints, b.NoStartHints);
  EXPECT_EQ(a.Version, b.Version);
  EXPECT_EQ(a.SubjectFolder, b.SubjectFolder);
  EXPECT_EQ(a.BaseDir1, b.BaseDir1);
  EXPECT_EQ(a.BaseDir2, b.BaseDir2);
  EXPECT_EQ(a.RezDir, b.RezDir);
  EXPECT_EQ(a.TxtDir, b.TxtDir);
  auto same = [](const Oblrec& x, const Oblrec& y) {
    return x.Active == y.Active && x.Code == y.Code && x.Name == y.Name;
  };
  ASSERT_EQ(a.SubjectList.size(), b.SubjectList.size());
  for (std::size_t i = 0; i < a.SubjectList.size(); ++i)
    EXPECT_TRUE(same(a.SubjectList[i], b.SubjectList[i])) << i;
  ASSERT_EQ(a.ThirdOrgList.size(), b.ThirdOrgList.size());
  for (std::size_t i = 0; i < a.ThirdOrgList.size(); ++i)
    EXPECT_TRUE(same(a.ThirdOrgList[i], b.ThirdOrgList[i])) << i;
  ASSERT_EQ(a.ForestryList.size(), b.ForestryList.size());
  for (std::size_t i = 0; i < a.ForestryList.size(); ++i) {
    const LSHrec &x = a.ForestryList[i], &y = b.ForestryList[i];
    EXPECT_TRUE(x.Active == y.Active && x.Code == y.Code && x.Kind == y.Kind && x.Name == y.Name) << i;
  }
}

TEST_F(SettingsTest, SaveWritesTheDocumentedLines) {
  Settings = FilledRecord();
  SaveSettings(Cnf());
  EXPECT_EQ(files::ReadFileBytes(Cnf()), kFilledFile);
}

TEST_F(SettingsTest, SaveThenLoadGivesBackEveryFieldButTheVersion) {
  Settings = FilledRecord();
  // The save writes the program's own version in place of this one, so the record loaded below
  // equals FilledRecord again.
  Settings.Version = "Версия 5.01"_w;
  Settings.ForestryList.push_back({0, "11020399", '1', "inactive"});
  SaveSettings(Cnf());
  ResetSettingsForTesting();

  EXPECT_FALSE(LoadSettings(Cnf()));
  // The version always comes back as the program's own; an inactive item is not stored.
  ExpectSameRecord(Settings, FilledRecord());
}

// Texts are cut to their width: "2013" becomes "20", and a code of ten characters keeps eight.
// Numbers keep their low bits: 4294967295 becomes -1 in 32 bits and 258 becomes 2 in 8 bits. The
// list lengths are 0, 1 and 1, so the file ends with one organisation and one forestry, and the
// kind "7x" keeps its first character.
TEST_F(SettingsTest, LoadCutsShortFieldsAndKeepsTheVersionRead) {
  files::WriteFileAtomic(Cnf(),
                         "  2 level\r\n0\r\n0\r\n-1\r\n4294967295\r\n2013\r\n2013\r\n1102030405\r\n258\r\n"
                         "name\r\n0\r\n0\r\n0\r\n13021210111213\r\n0\r\nold version\r\n\r\n\r\n\r\n\r\n\r\n"
                         "0\r\n1\r\n1\r\n123456789\r\nthird\r\nABCDEFGHIJ\r\n7x\r\nforestry\r\n");
  EXPECT_FALSE(LoadSettings(Cnf()));
  EXPECT_EQ(Settings.Level, 2);
  EXPECT_EQ(Settings.ObjectIndex, -1);
  EXPECT_EQ(Settings.PrevYear, -1);  // the low 32 bits
  EXPECT_EQ(Settings.YearYY, "20");
  EXPECT_EQ(Settings.ObjectCode, "11020304");
  EXPECT_EQ(Settings.SpareFlag, 2);  // the low 8 bits
  EXPECT_EQ(Settings.LastArchiveStamp, "130212101112");
  EXPECT_EQ(Settings.Version, "old version");
  EXPECT_EQ(Settings.RezDir, "");
  EXPECT_TRUE(Settings.SubjectList.empty());
  ASSERT_EQ(Settings.ThirdOrgList.size(), 1u);
  EXPECT_EQ(Settings.ThirdOrgList[0].Code, "12345678");
  EXPECT_EQ(Settings.ThirdOrgList[0].Name, "third");
  ASSERT_EQ(Settings.ForestryList.size(), 1u);
  EXPECT_EQ(Settings.ForestryList[0].Code, "ABCDEFGH");
  EXPECT_EQ(Settings.ForestryList[0].Kind, '7');
  EXPECT_EQ(Settings.ForestryList[0].Name, "forestry");
  // The file does not store this flag; an item that is read counts as active, since inactive ones
  // are not written.
  EXPECT_EQ(Settings.ForestryList[0].Active, 1);

  // Loading kept "old version"; it is the save that puts in the current one.
  SaveSettings(Cnf());
  const std::string saved = files::ReadFileBytes(Cnf());
  EXPECT_NE(saved.find("\r\n" + ProgramVersion() + "\r\n"), std::string::npos);
}

// A length of 300 does not fit a byte, where it would come back as 44, so this holds the list
// lengths to a wider type.
TEST_F(SettingsTest, ListsLongerThan255ItemsSurvive) {
  Settings = FilledRecord();
  Settings.ForestryList.clear();
  for (int i = 0; i < 300; ++i) Settings.ForestryList.push_back({1, std::to_string(11000000 + i), '1', "f"});
  SaveSettings(Cnf());
  ResetSettingsForTesting();
  LoadSettings(Cnf());
  ASSERT_EQ(Settings.ForestryList.size(), 300u);
  EXPECT_EQ(Settings.ForestryList[299].Code, "11000299");
}

// A result of true means that there was no file; a load that succeeds returns false. A missing
// file is not an error.
TEST_F(SettingsTest, MissingFileChangesNothing) {
  Settings.ObjectCode = "11020304";
  EXPECT_TRUE(LoadSettings(Cnf()));
  EXPECT_EQ(Settings.ObjectCode, "11020304");
  EXPECT_EQ(Settings.Level, 0);
}

TEST_F(SettingsTest, FileThatFailsMidwayRaisesAndLeavesRecordAndFileAsTheyWere) {
  const std::string good = kFilledFile;
  // Built from the good file by cutting or replacing at a marker. The text "1\r\n2\r\n2\r\n"
  // occurs first at the three list lengths, so cases can end just before them or put others in
  // their place. A length of -2 is refused as a number, while 4294967295 is accepted and fails
  // once the file runs out of items.
  struct Case {
    std::string content;
    const char* error;
  } const cases[] = {
      {good.substr(0, good.find("2012")) + "20x2" + good.substr(good.find("2012") + 4),
       "Invalid numeric input"},
      {good.substr(0, good.find("1\r\n2\r\n2\r\n")) + "1\r\n-2\r\n2\r\n", "Invalid numeric input"},
      {good.substr(0, good.find("11020302")), "Read beyond end of file"},
      {good.substr(0, good.find("1\r\n2\r\n2\r\n")) + "1\r\n2\r\n4294967295\r\n", "Read beyond end of file"},
      // Cut at a line end: before the year text, before the counts, between the fields of a
      // forestry, and before the very last field.
      {good.substr(0, good.find("13\r\n11020304")), "Read beyond end of file"},
      {good.substr(0, good.find("1\r\n2\r\n2\r\n")), "Read beyond end of file"},
      {good.substr(0, good.find("A\r\n")), "Read beyond end of file"},
      {good.substr(0, good.rfind("Второе"_w)), "Read beyond end of file"},
      // Cut inside the last line: every line ends in CR LF, so a last line without its line
      // feed was cut, whether inside the value, before the CR or between CR and LF.
      {good.substr(0, good.rfind("Второе"_w) + 1), "Read beyond end of file"},
      {good.substr(0, good.size() - 2), "Read beyond end of file"},
      {good.substr(0, good.size() - 1), "Read beyond end of file"},
      {good.substr(0, good.find("1\r\n2\r\n2\r\n")) + "0\r\n0\r\n0", "Read beyond end of file"},
  };
  for (const Case& c : cases) {
    files::WriteFileAtomic(Cnf(), c.content);
    // A record with known content, one forestry named "kept", shows afterwards whether a partly
    // read file got into it.
    Settings = CntrlRecord();
    Settings.ForestryList = {{1, "11000001", '1', "kept"}};
    try {
      LoadSettings(Cnf());
      ADD_FAILURE() << "no error for " << c.error;
    } catch (const EInOutError& e) {
      // The message has two lines: the cause, and the path under which the file will be kept.
      // Loading only announces this; the file itself is unchanged until the next save.
      EXPECT_EQ(e.what(),
                c.error + "\nФайл настроек не прочитан; он будет сохранен как "_w + dir_.File("mnc2000.bad"));
    }
    EXPECT_EQ(Settings.Level, 0);
    ASSERT_EQ(Settings.ForestryList.size(), 1u);
    EXPECT_EQ(Settings.ForestryList[0].Name, "kept");
    EXPECT_EQ(files::ReadFileBytes(Cnf()), c.content);
  }
}

// A save over a file that does not read keeps that file as "mnc2000.bad" first, in place of
// an older copy; a file that reads is not copied.
TEST_F(SettingsTest, SaveKeepsAFileThatDoesNotReadAsBad) {
  // Cut just before the list lengths, so the 21 single values read well and the failure comes
  // late.
  const std::string damaged = kFilledFile.substr(0, kFilledFile.find("1\r\n2\r\n2\r\n"));
  files::WriteFileAtomic(Cnf(), damaged);
  files::WriteFileAtomic(dir_.File("mnc2000.bad"), "older copy");
  Settings = FilledRecord();
  SaveSettings(Cnf());
  EXPECT_EQ(files::ReadFileBytes(dir_.File("mnc2000.bad")), damaged);
  EXPECT_EQ(files::ReadFileBytes(Cnf()), kFilledFile);

  // This second save meets a file that reads, so the damaged copy must stay and not be replaced by
  // a good one.
  Settings.ObjectCode = "11999999";
  SaveSettings(Cnf());
  EXPECT_EQ(files::ReadFileBytes(dir_.File("mnc2000.bad")), damaged);
  // No temporary file may remain beside the two.
  EXPECT_EQ(files::FindFiles(dir_.Path(), "*"), (std::vector<std::string>{"mnc2000.bad", "mnc2000.cnf"}));
}

TEST_F(SettingsTest, FailedSaveLeavesThePreviousFileByteForByte) {
  Settings = FilledRecord();
  SaveSettings(Cnf());
  Settings.ObjectCode = "11999999";

  // The first write of the save fails, so the new content never takes the old file's place.
  files::FailNthWriteForTesting(1);
  EXPECT_THROW(SaveSettings(Cnf()), EInOutError);
  EXPECT_EQ(files::ReadFileBytes(Cnf()), kFilledFile);

  ::chmod(files::SystemPath(Cnf()).c_str(), 0444);
  // The file is now read-only while its folder is still writable, so the refusal has to come from
  // the file's own mode.
  try {
    SaveSettings(Cnf());
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "File access denied");
  }
  EXPECT_EQ(files::ReadFileBytes(Cnf()), kFilledFile);
  // A failed save leaves neither a temporary file nor a "mnc2000.bad" behind.
  EXPECT_EQ(files::FindFiles(dir_.Path(), "*").size(), 1u);
}

TEST_F(SettingsTest, SaveIntoAReadOnlyFolderFails) {
  // The superuser passes over permission bits, so the save would succeed and the test would fail
  // for no reason.
  if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
  Settings = FilledRecord();
  SaveSettings(Cnf());
  ::chmod(files::SystemPath(dir_.Path()).c_str(), 0555);
  Settings.ObjectCode = "11999999";
  // The folder's mode is restored after this line, so that the temporary folder can be removed
  // later.
  EXPECT_THROW(SaveSettings(Cnf()), EInOutError);
  ::chmod(files::SystemPath(dir_.Path()).c_str(), 0755);
  EXPECT_EQ(files::ReadFileBytes(Cnf()), kFilledFile);
}

// Starting from a filled record shows which fields the defaults leave alone: the object code and
// AutoSave keep their values, while Level, the hints flag and the lists change.
TEST_F(SettingsTest, DefaultsSetTheirFieldsAndEmptyTheLists) {
  Settings = FilledRecord();
  SetDefaultSettings("/prog");
  EXPECT_EQ(Settings.Level, 2);
  EXPECT_EQ(Settings.NoStartHints, 0);
  EXPECT_EQ(Settings.Version, "Версия 6.06.#10  12/02/2013"_w);
  EXPECT_EQ(Settings.RezDir, "/prog/REZ");
  EXPECT_EQ(Settings.TxtDir, "/prog/TXT");
  EXPECT_TRUE(Settings.SubjectList.empty() && Settings.ThirdOrgList.empty() && Settings.ForestryList.empty());
  EXPECT_EQ(Settings.ObjectCode, "11020304");
  EXPECT_EQ(Settings.AutoSave, 1);
}

// Letters move in two blocks, 0x80 to 0xAF up by 0x40 and 0xE0 to 0xEF up by 0x10, with 0xF0 and
// 0xF1 mapped singly; 0x8B becomes 0xCB. The other bytes, zero included, must come through
// unchanged.
TEST(DosToWinTest, ConvertsTheRussianLettersOnly) {
  std::string all866;
  for (int b = 0; b < 256; ++b) all866 += static_cast<char>(b);
  const std::string converted = DosToWin(all866);
  ASSERT_EQ(converted.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    int expected = b;
    if (b >= 0x80 && b <= 0xAF) expected = b + 0x40;
    if (b >= 0xE0 && b <= 0xEF) expected = b + 0x10;
    if (b == 0xF0) expected = 0xA8;
    if (b == 0xF1) expected = 0xB8;
    EXPECT_EQ(static_cast<unsigned char>(converted[b]), expected) << b;
  }
  EXPECT_EQ(DosToWin("\x8B\xA5\xE1\xAD\xA8\xE7\xA5\xE1\xE2\xA2\xAE \xF0\xF1"), "Лесничество Ёё"_w);
}

// Of the five forestries only kinds '1' and '3' give a line; 'A', '4' and the byte 0xC0 do not.
// Lines are appended, so "kept" stays first. Subjects come before third organisations, and an
// empty name still leaves the space after the code.
TEST_F(SettingsTest, SelectorLinesAndObjectCodes) {
  Settings = FilledRecord();
  Settings.ForestryList.push_back({1, "11020303", '4', "Четвёртое"_w});
  Settings.ForestryList.push_back({1, "11020304", '3', "Третье"_w});
  Settings.ForestryList.push_back({1, "11020305", static_cast<char>(0xC0), "Буква"_w});
  std::vector<std::string> lines = {"kept"};
  AddForestryLines(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"kept", "11020301 "s + "Первое"_w, "11020304 "s + "Третье"_w}));

  lines.clear();
  AddSubjectLines(lines);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"11020000 "s + "Область"_w, "11990000 "s + "Прочие"_w, "11980000 "}));

  // A code needs exactly eight characters, and 12020304 shows that the length alone is not enough.
  const struct {
    const char* code;
    bool valid;
  } codes[] = {
      {"11020304", true}, {"1102030", false}, {"110203045", false}, {"12020304", false}, {"", false}};
  for (const auto& c : codes) EXPECT_EQ(IsValidObjectCode(c.code), c.valid) << c.code;
}

}  // namespace
