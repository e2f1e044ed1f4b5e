/*
 * Runs the sampler on small dBase tables and a code catalogue written into a temporary folder,
 * then checks the cells that land in SampleTables and WorkingSet and the text of the log. Together
 * the expectations pin the order of a run: the log is opened, the sample tables are cleared, the
 * catalogue is read, then the tables, and last come the derived cells and the copy into the
 * working set. The sampler takes its input from globals and leaves its results there, so the
 * fixture resets them around a test, and a test writes its files before it calls Sample.
 */
#include "database/sampling.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <regex>

#include "model/settings.h"
#include "model/table_store.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"
#include "table_bytes.h"

namespace {

using Entry = std::array<int, 7>;  // kind, a, b, field, table, row, column
// Eight characters, the full width of the LX field that Table declares.
constexpr char kObject[] = "11500101";

// The file gives the number of entries, the number of values per entry, m, and then one value a
// line. An m below seven drops the tail of an entry and a larger one pads it with zeros: with m =
// 5 the row and column are not written, with m = 9 two zeros follow the column.
std::string CatalogueText(const std::vector<Entry>& entries, int m = 7) {
  std::string out = std::to_string(entries.size()) + "\r\n" + std::to_string(m) + "\r\n";
  for (const Entry& e : entries)
    for (int i = 0; i < m; ++i) out += std::to_string(i < 7 ? e[i] : 0) + "\r\n";
  return out;
}

// The catalogue and the log out.err lie in the temporary folder itself, the tables in its
// subfolder db. Both SetUp and TearDown reset the globals, so neither an earlier test nor this one
// can leak cells or settings into another.
class SamplingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsForTesting();
    ResetSamplingForTesting();
    ResetTableStoreForTesting();
    // The run opens its log under ProgramDir, so this has to be set before Sample is called.
    ProgramDir = dir_.Path();
    db_ = dir_.File("db");
    files::ForceDirectories(db_);
  }
  void TearDown() override {
    ResetSettingsForTesting();
    ResetSamplingForTesting();
    ResetTableStoreForTesting();
    ProgramDir.clear();
  }

  void Catalogue(const std::vector<Entry>& entries) {
    test_tables::WriteFile(dir_.File("wkol2013.txt"), CatalogueText(entries));
  }
  // A table of the folder with its key "LX", its codes and the fields P1 to P3.
  void Table(const std::string& name, const std::vector<std::vector<std::string>>& rows, bool deletedFirst = false) {
    // The second character of the name picks the columns between the key and P1: f200s gets KZ and
    // POR, f301s gets KC, f100s gets KZ. Rows must follow that order, so the fourth value of an
    // f200s row is P1, while in f100s it is P2.
    std::vector<demo::DbfField> fields = {{"LX", 'C', 8}};
    if (name[1] == '2') fields.insert(fields.end(), {{"KZ", 'N', 3}, {"POR", 'N', 3}});
    else fields.push_back({name[1] == '3' ? "KC" : "KZ", 'N', 3});
    for (const char* p : {"P1", "P2", "P3"}) fields.push_back({p, 'N', 8});
    demo::DbfWriter t(fields);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::vector<std::string> values = rows[i];
      // A row may stop early; the values it lacks become empty strings, so {kObject, "1", "42"}
      // leaves P2 and P3 blank.
      values.resize(fields.size());
      t.AddRecord(values, deletedFirst && i == 0);
    }
    test_tables::WriteFile(files::JoinPath(db_, name), t.Bytes());
  }
  // Both sample folders are the same db_, so the column alone decides where the results go. Errors
  // of SampleDatabase pass through to the test.
  void Sample(std::uint8_t column = 1) {
    SampleKeyField = "LX";
    SampleKeyValue = kObject;
    FileSet = 1;
    SampleDir1 = SampleDir2 = db_;
    SampleColumn = column;
    SampleDatabase();
  }
  static std::int32_t Cell(int type, int row, int col = 1) { return SampleTables.Left(type).At(row, col); }
  // A run that logs nothing may leave no file, and that reads as an empty log.
  std::string Log() const { return files::FileExists(dir_.File("out.err")) ? test_tables::ReadFile(dir_.File("out.err")) : ""; }
  // The log with every date and time replaced by "<now>".
  std::string LogWithoutTimes() const {
    // The hour may have one digit or two, so the pattern accepts both.
    static const std::regex kStamp(R"(\d\d\.\d\d\.\d{4} \d{1,2}:\d\d:\d\d)");
    return std::regex_replace(Log(), kStamp, "<now>");
  }

  ScopedProgramDir dir_;
  std::string db_;
};

// A fraction is cut off, not rounded, and reading stops at the first character that does not
// belong to the number: "1 2" gives 1. In these cases a minus holds only when the digits end the
// text: "  -5" gives -5, but "-5  " gives 5 and "-12.7" gives 12. Text without digits gives 0.
TEST(SamplingNumbers, NumberOfAText) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {{"12", 12},      {"  12", 12},  {"12.7", 12},     {"  -5", -5},        {"-5  ", 5},
               {"-12.7", 12},   {"+7", 7},     {"", 0},          {"    ", 0},         {"abc", 0},
               {"-", 0},        {"1 2", 1},    {"2147483647", 2147483647}, {"********", 0}, {"007", 7}};
  for (const Case& c : cases) EXPECT_EQ(NumberOfText(c.text), c.value) << '"' << c.text << '"';
}

// 251/100 = 2.51 goes up to 3, while the exact halves 5/2 and 150/100 go down to 2 and 1; -5/2
// goes to -2, towards zero. A zero or negative divisor gives 0, which callers rely on when an area
// is missing. The last case has a dividend beyond 32 bits.
TEST(SamplingNumbers, RoundedQuotientRoundsAnExactHalfDown) {
  struct Case {
    std::int64_t p, d, r;
  } cases[] = {{5, 2, 2}, {251, 100, 3}, {249, 100, 2}, {150, 100, 1}, {151, 100, 2}, {7, 0, 0}, {7, -3, 0},
               {-5, 2, -2}, {3000000000LL, 1000, 3000000}};
  for (const Case& c : cases) EXPECT_EQ(RoundedQuotient(c.p, c.d), c.r) << c.p << "/" << c.d;
}

// Values are kept as bytes: 267 becomes 11, 259 becomes 3 and -1 becomes 255. Values the file does
// not hold read as 0, so a file cut after the field gives table 0 and row 0, and the two entries
// after it have kind 0 and are not kept. The first kind-3 entry gets code 75 whatever the file
// says: the case with code 6 there still expects 75.
TEST_F(SamplingTest, CatalogueReading) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t kind1, kind3;
    std::vector<int> firstKind1;  // b, c, table, row of the first kind-1 entry
    int firstKind3Code;
  } cases[] = {
      {"plain", CatalogueText({{1, 0, 11, 3, 1, 2, 1}, {3, 1, 12, 1, 5, 2, 1}, {3, 4, 12, 1, 8, 1, 1}}), 1, 2,
       {11, 3, 1, 2}, 75},
      {"values modulo 256", CatalogueText({{1, 0, 267, 259, 257, -1, 1}}), 1, 0, {11, 3, 1, 255}, -1},
      {"file ends inside an entry", "3\r\n7\r\n1\r\n0\r\n11\r\n3\r\n", 1, 0, {11, 3, 0, 0}, -1},
      {"five values per entry", CatalogueText({{1, 0, 11, 3, 10, 0, 0}, {1, 0, 12, 4, 8, 0, 0}}, 5), 2, 0,
       {11, 3, 10, 0}, -1},
      {"nine values per entry", CatalogueText({{1, 0, 11, 3, 1, 2, 1}, {3, 4, 6, 1, 8, 6, 1}}, 9), 1, 1,
       {11, 3, 1, 2}, 75},
      {"other kinds ignored", CatalogueText({{0, 1, 1, 1, 1, 1, 1}, {7, 1, 1, 1, 1, 1, 1}, {1, 0, 11, 3, 1, 2, 1}}),
       1, 0, {11, 3, 1, 2}, -1},
  };
  for (const Case& c : cases) {
    // Reading starts from an empty catalogue, so the sizes and code bits checked below come from
    // this case's file alone.
    CodeCatalogue = TCodeCatalogue{};
    test_tables::WriteFile(dir_.File("wkol2013.txt"), c.text);
    ReadCodeCatalogue(dir_.File("wkol2013.txt"));
    ASSERT_EQ(CodeCatalogue.Kind1Entries.size(), c.kind1) << c.what;
    ASSERT_EQ(CodeCatalogue.Kind3Entries.size(), c.kind3) << c.what;
    const CatalogEntry& e = CodeCatalogue.Kind1Entries[0];
    EXPECT_EQ((std::vector<int>{e.B, e.C, e.Table, e.Row}), c.firstKind1) << c.what;
    // A case without kind-3 entries gives -1 as its code, which is not compared.
    if (c.kind3 > 0) {
      EXPECT_EQ(CodeCatalogue.Kind3Entries[0].B, c.firstKind3Code) << c.what;
    }
    // Code 75 is marked even when the catalogue has no kind-3 entry.
    EXPECT_TRUE(CodeCatalogue.Kind3Codes.test(75)) << c.what;
    EXPECT_TRUE(CodeCatalogue.Kind1Codes.test(e.B)) << c.what;
  }
  EXPECT_TRUE(CodeCatalogue.Kind3Codes.test(75));
}

// The sample tables are cleared before the catalogue is read, so the 5 is gone after the failure,
// while the working set is written only at the end of a run and keeps its 77.
TEST_F(SamplingTest, CatalogueFailuresEndTheRunBeforeTheWorkingSetChanges) {
  WorkingSet.Left(1).At(2, 1) = 77;
  SampleTables.Left(1).At(2, 1) = 5;
  struct Case {
    const char* text;  // nullptr: no catalogue
    const char* error;
  } cases[] = {{nullptr, "File not found"}, {"2\r\n7\r\n1\r\nx1\r\n", "Invalid numeric input"}};
  for (const Case& c : cases) {
    // The file of the case before has to go, or the nullptr case would find a catalogue.
    files::DeleteFile(dir_.File("wkol2013.txt"));
    if (c.text) test_tables::WriteFile(dir_.File("wkol2013.txt"), c.text);
    try {
      Sample();
      ADD_FAILURE() << c.error;
    } catch (const EInOutError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    EXPECT_EQ(Cell(1, 2), 0);
    EXPECT_EQ(WorkingSet.Left(1).At(2, 1), 77);
  }
}

// With ProgramDir at a folder that does not exist the log cannot be created. The 5 is still in the
// sample table, which shows that the log is opened even before the clearing; the catalogue and the
// table are in place so that nothing else can cause the error.
TEST_F(SamplingTest, ALogThatCannotBeOpenedEndsTheRunBeforeAnythingElse) {
  Catalogue({{1, 0, 1, 1, 1, 2, 1}});
  Table("f100s.dbf", {{kObject, "1", "42"}});
  SampleTables.Left(1).At(2, 1) = 5;
  ProgramDir = dir_.File("missing");
  EXPECT_THROW(Sample(), EInOutError);
  EXPECT_EQ(Cell(1, 2), 5);
  EXPECT_EQ(WorkingSet.Left(1).At(2, 1), 0);
}

// The entries carry codes 1 to 103 and all add to row 1 of table 1. Code 100 belongs to the last
// entry kept and adds 4; code 101 belongs to the first one dropped, so its 8 must not appear.
TEST_F(SamplingTest, MoreThanAHundredEntriesOfAKindKeepTheFirstHundredAndLogTheRest) {
  std::vector<Entry> entries;
  for (int i = 0; i < 103; ++i) entries.push_back({1, 0, i + 1, 1, 1, 1, 1});
  entries.push_back({3, 1, 5, 1, 5, 2, 1});
  Catalogue(entries);
  Table("f100s.dbf", {{kObject, "100", "4"}, {kObject, "101", "8"}});
  Sample();
  EXPECT_EQ(CodeCatalogue.Kind1Entries.size(), 100u);
  EXPECT_EQ(Cell(1, 1), 4);
  // Only the start of the log is compared: f200s.dbf does not exist here, so more text follows
  // about the missing table.
  EXPECT_THAT(LogWithoutTimes(),
              ::testing::StartsWith("\n<now> Каталог wkol2013.txt: записей вида 1 больше 100, не учтено 3\r\n"_w));
}

// The values still read as before (missing ones as 0); the log names what is missing.
TEST_F(SamplingTest, ACatalogueShortOfItsCountsOrWithNegativeCountsIsNamed) {
  const std::string cut = " Каталог wkol2013.txt: файл обрывается, значений "_w;
  const std::string negative = " Каталог wkol2013.txt: отрицательное число записей или значений записи: "_w;
  const std::string entry = CatalogueText({{1, 0, 11, 1, 1, 2, 1}}).substr(6);  // its seven values
  // The expected total is 2 + entries x values, with both counts taken as 16-bit numbers: 3
  // entries of 7 give 23, 65535 x 65535 gives 4294836227, and -7 counts as 65529, so one entry
  // gives 65531. The text cut at 40 characters holds 2 counts, 7 values and 4 more, the last
  // without its line feed, hence 13 of 16.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> problems;  // dates and times left out
    int cell;                           // table 1, row 2, where the entry adds 5
  } cases[] = {
      {"whole", CatalogueText({{1, 0, 11, 1, 1, 2, 1}}), {}, 5},
      {"whole, blank lines after it", CatalogueText({{1, 0, 11, 1, 1, 2, 1}}) + "\r\n  \r\n", {}, 5},
      {"whole, three values per entry", "1\r\n3\r\n1\r\n0\r\n11\r\n1\r\n", {}, 0},
      {"ends inside an entry", "3\r\n7\r\n1\r\n0\r\n11\r\n1\r\n", {cut + "6 из 23"_w}, 0},
      {"ends inside the last entry",
       CatalogueText({{1, 0, 11, 1, 1, 2, 1}, {1, 0, 12, 1, 1, 3, 1}}).substr(0, 40),
       {cut + "13 из 16"_w},
       5},
      {"counts 65535 65535, one entry after them",
       "65535\r\n65535\r\n" + entry,
       {cut + "9 из 4294836227"_w},
       5},
      {"counts 65535 65535, nothing after them", "65535\r\n65535\r\n", {cut + "2 из 4294836227"_w}, 0},
      {"counts -1 -1", "-1\r\n-1\r\n", {negative + "-1 -1", cut + "2 из 4294836227"_w}, 0},
      {"a negative count of values", "1\r\n-7\r\n" + entry, {negative + "1 -7", cut + "9 из 65531"_w}, 5},
      {"empty", "", {cut + "0 из 2"_w}, 0},
  };
  Table("f100s.dbf", {{kObject, "11", "5"}});
  // This table must exist, though no entry uses it, because a missing one would add its own lines
  // to the log. No kind-3 entry is listed, so no f30x table is needed.
  Table("f200s.dbf", {{kObject, "1", "1", "5"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log and the list of problems are emptied so that both comparisons see this case alone.
    files::DeleteFile(dir_.File("out.err"));
    SampleProblems.clear();
    test_tables::WriteFile(dir_.File("wkol2013.txt"), c.text);
    Sample();
    std::vector<std::string> problems;
    // A problem starts with a date of ten characters, a space and the time. Searching from
    // position 11 skips that space and finds the one after the time, whether the hour has one
    // digit or two.
    for (const std::string& line : SampleProblems) problems.push_back(line.substr(line.find(' ', 11)));
    EXPECT_EQ(problems, c.problems);
    std::string logged;
    for (const std::string& line : c.problems) logged += "\n<now>" + line + "\r\n";
    EXPECT_EQ(LogWithoutTimes(), logged);
    EXPECT_EQ(Cell(1, 2), c.cell);
  }
}

// A table cut inside its records gives the whole records it holds, and the log says so.
TEST_F(SamplingTest, ATableHoldingFewerRecordsThanItCountsIsNamed) {
  Catalogue({{1, 0, 11, 1, 1, 2, 1}, {1, 0, 12, 1, 1, 3, 1}, {1, 0, 13, 1, 1, 5, 1}});
  // The cut below leaves one and a half records of the three, while the header still counts 3.
  // Only code 11 is served; 12 and 13 leave their rows at 0.
  Table("f100s.dbf", {{kObject, "11", "5"}, {kObject, "12", "7"}, {kObject, "13", "9"}});
  Table("f200s.dbf", {{kObject, "1", "1", "5"}});
  const std::string path = files::JoinPath(db_, "f100s.dbf");
  std::string bytes = test_tables::ReadFile(path);
  // Records of 36 bytes: the end-of-file byte, the last record and half the one before go.
  test_tables::WriteFile(path, bytes.substr(0, bytes.size() - 1 - 36 - 18));
  Sample();
  EXPECT_EQ(LogWithoutTimes(), "\n<now> Таблица "_w + path + " повреждена: записей 1 из 3\r\n"_w);
  ASSERT_EQ(SampleProblems.size(), 1u);
  EXPECT_EQ((std::vector<int>{Cell(1, 2), Cell(1, 3), Cell(1, 5)}), (std::vector<int>{5, 0, 0}));
}

// The second record of the object with code 11 is passed over, so its 100s appear nowhere, and the
// deleted record of another object adds nothing. Row 3 is the target of two entries, and their
// values add up: P2 = 7 and P1 = 12.7, cut to 12, make 19. The blank fields of code 12 count as 0.
TEST_F(SamplingTest, TheFirstRecordOfACodeFeedsEveryEntryOfThatCode) {
  Catalogue({{1, 0, 11, 1, 1, 2, 1}, {1, 0, 11, 2, 1, 3, 1}, {1, 0, 11, 1, 1, 3, 1}, {1, 0, 12, 3, 1, 5, 1}});
  Table("f100s.dbf", {{"11500102", "11", "1000", "1000"},
                      {kObject, "11", "12.7", "7"},
                      {kObject, "11", "100", "100"},
                      {kObject, "12", "", "", "    "}},
        /*deletedFirst=*/true);
  Sample();
  EXPECT_EQ(Cell(1, 2), 12);
  EXPECT_EQ(Cell(1, 3), 7 + 12);
  EXPECT_EQ(Cell(1, 5), 0);
}

// A kind-2 entry matches on the pair KZ and POR: only the record 1, 3 fits, so row 2 gets 60. A
// kind-3 entry names its table by its second value, 1 for f301s and 4 for f304s, and matches on
// KC. Catalogue tables 3, 5 and 8 are the sample tables 2, 3 and 5 read by Cell.
TEST_F(SamplingTest, RecordsAreClassifiedByTheirCodes) {
  Catalogue({{2, 1, 3, 1, 3, 2, 1}, {2, 5, 2, 1, 3, 3, 1}, {3, 1, 12, 1, 5, 3, 1}, {3, 1, 12, 2, 5, 4, 1},
             {3, 4, 12, 1, 8, 2, 1}});
  // An empty table still has to exist, since a missing one ends the reading before f200s is
  // reached.
  Table("f100s.dbf", {});
  // Species 2 and code 1 are both catalogued, but not as a pair.
  Table("f200s.dbf", {{kObject, "1", "2", "50"}, {kObject, "1", "3", "60"}, {kObject, "5", "3", "70"}});
  // The first kind-3 entry takes code 75 in place of 12.
  Table("f301s.dbf", {{kObject, "12", "4", "40"}, {kObject, "75", "9", "90"}});
  Table("f304s.dbf", {{kObject, "12", "6"}, {kObject, "75", "8"}});
  Sample();
  EXPECT_EQ(Cell(2, 2), 60);
  EXPECT_EQ(Cell(2, 3), 0);
  EXPECT_EQ(Cell(3, 3), 9);
  EXPECT_EQ(Cell(3, 4), 40);
  EXPECT_EQ(Cell(5, 2), 6);
}

// With the dump on, the log gets a heading and a line for a table as it is read, in the order
// f100s, f200s, f301s. The record in f200s belongs to another object, which is logged as not found
// but does not stop the run: f301s still delivers its 5.
TEST_F(SamplingTest, ALogWithTheDumpShowsEveryTableRead) {
  Settings.SampleDump = 1;
  Catalogue({{1, 0, 11, 1, 1, 2, 1}, {3, 1, 75, 1, 5, 2, 1}});
  Table("f100s.dbf", {{kObject, "11", "5"}});
  Table("f200s.dbf", {{"11500102", "1", "1", "5"}});
  Table("f301s.dbf", {{kObject, "75", "5"}});
  Sample();
  const std::string expected = "\n<now>: Программа Kolvm. Версия 6.06.#10  12/02/2013\r\n"_w +
                               "БД Сильвар.Каталог лесничеств= "_w + db_ + "\r\n" +
                               "<now>  Выборка производится из "_w + db_ + "/f100s.dbf\r\n" +
                               "<now>  Выборка производится из "_w + db_ + "/f200s.dbf\r\n" +
                               "\n<now> объект 11500101 не найден в "_w + db_ + "/f200s.dbf\r\n" +
                               "<now>  Выборка производится из "_w + db_ + "/f301s.dbf\r\n";
  EXPECT_EQ(LogWithoutTimes(), expected);
  EXPECT_EQ(Cell(1, 2), 5);
  EXPECT_EQ(Cell(3, 2), 5);
}

// f200s is missing, so f301s is not read although it exists, and its cell stays 0. What f100s gave
// is still processed: row 9 = 30 goes into row 8, that into row 4, and row 1 = 500 is carried to
// row 1 of table 3.
TEST_F(SamplingTest, AMissingTableEndsTheReadingButTheColumnIsStillDerivedAndCopied) {
  Catalogue({{1, 0, 1, 1, 1, 1, 1}, {1, 0, 9, 1, 1, 9, 1}, {3, 1, 75, 1, 5, 2, 1}});
  Table("f100s.dbf", {{kObject, "1", "500"}, {kObject, "9", "30"}});
  Table("f301s.dbf", {{kObject, "75", "5"}});
  Sample(2);
  const std::string path = db_ + "/f200s.dbf";
  EXPECT_EQ(LogWithoutTimes(),
            "\n<now> Файл не найден = "_w + path + "\r\n" + " Ошибка в имени директории или файла БД ГЛР..\r\n"_w);
  EXPECT_EQ(Cell(3, 2, 2), 0);
  EXPECT_EQ(WorkingSet.Left(1).At(8, 2), 30);
  EXPECT_EQ(WorkingSet.Left(1).At(4, 2), 30);
  EXPECT_EQ(WorkingSet.Left(3).At(1, 2), 500);
}

// A folder name of 100 characters pushes the table's name past the limit. The table exists under
// its full path, yet the run looks for the cut one and reports that as missing.
TEST_F(SamplingTest, ATablePathIsCutToEightyCharacters) {
  db_ = dir_.File(std::string(100, 'd'));
  files::ForceDirectories(db_);
  Catalogue({{1, 0, 1, 1, 1, 1, 1}});
  Table("f100s.dbf", {{kObject, "1", "5"}});
  Sample();
  const std::string cut = (db_ + "/f100s.dbf").substr(0, 80);
  EXPECT_EQ(LogWithoutTimes(),
            "\n<now> Файл не найден = "_w + cut + "\r\n" + " Ошибка в имени директории или файла БД ГЛР..\r\n"_w);
}

TEST_F(SamplingTest, DerivedCellsOfThePassColumn) {
  // Table 4 row 1 x 10000 does not fit 32 bits; table 1 row 4 divides before it is summed.
  Catalogue({{1, 0, 1, 1, 7, 1, 1}, {1, 0, 2, 1, 1, 2, 1}, {1, 0, 3, 1, 1, 4, 1}, {1, 0, 4, 1, 7, 6, 1},
             {1, 0, 5, 1, 7, 5, 1}, {1, 0, 6, 1, 1, 9, 1}, {1, 0, 6, 2, 1, 12, 1}, {1, 0, 7, 1, 1, 5, 1},
             {1, 0, 8, 1, 1, 1, 1}, {1, 0, 9, 1, 7, 9, 1}});
  Table("f100s.dbf", {{kObject, "1", "300000"},
                      {kObject, "2", "1000"},
                      {kObject, "3", "50"},
                      {kObject, "4", "1234"},
                      {kObject, "5", "2345"},
                      {kObject, "6", "3", "4"},
                      {kObject, "7", "5"},
                      {kObject, "8", "7000"},
                      {kObject, "9", "652"}});
  Sample(2);
  struct Case {
    int type, row, value;
  } cases[] = {{4, 3, 3000000}, {4, 5, 234} /* 234.5, a half rounds down */, {4, 6, 2468}, {4, 9, 652}, {1, 8, 7},
               {1, 4, 12},      {3, 1, 7000}, {4, 4, 0},   {4, 7, 0},   {4, 8, 0}};
  for (const Case& c : cases) EXPECT_EQ(Cell(c.type, c.row, 2), c.value) << c.type << "/" << c.row;
  // The pass was for column 2, so column 1 must not receive derived values.
  EXPECT_EQ(Cell(4, 3, 1), 0);
}

// Row 2 of table 1 is the divisor of both cells and no entry fills it. A zero divisor gives 0, so
// the 2345 read into row 5 is replaced by 0 and not left standing.
TEST_F(SamplingTest, WithoutForestedAreaThePerHectareCellsAreZero) {
  Catalogue({{1, 0, 1, 1, 7, 1, 1}, {1, 0, 5, 1, 7, 5, 1}});
  Table("f100s.dbf", {{kObject, "1", "300"}, {kObject, "5", "2345"}});
  Sample();
  EXPECT_EQ(Cell(4, 3), 0);
  EXPECT_EQ(Cell(4, 5), 0);
}

// One record with the value 9 feeds six entries, and only the last has a target inside the sample
// tables: table 10, row 28, which is sample table 6. The sum over the six tables proves that the
// other five left nothing in a neighbouring cell.
TEST_F(SamplingTest, TargetsOutsideTheSampleTablesAreIgnored) {
  Catalogue({{1, 0, 1, 1, 1, 0, 1}, {1, 0, 1, 1, 1, 14, 1}, {1, 0, 1, 1, 2, 1, 1}, {1, 0, 1, 1, 8, 7, 1},
             {1, 0, 1, 1, 10, 29, 1}, {1, 0, 1, 1, 10, 28, 1}});
  Table("f100s.dbf", {{kObject, "1", "9"}});
  Sample();
  EXPECT_EQ(Cell(6, 28), 9);
  std::int64_t sum = 0;
  for (int type = 1; type <= 6; ++type) {
    const Block b = SampleTables.Left(type);
    for (int i = 0; i < b.CellCount(); ++i) sum += b.Cells()[i];
  }
  EXPECT_EQ(sum, 9);
}

// The copy into the working set touches the column of the pass alone: 42 replaces the 5 in column
// 2, and columns 1 and 3 keep 77 and 6.
TEST_F(SamplingTest, TheSecondColumnLeavesTheFirstAsItWas) {
  Catalogue({{1, 0, 1, 1, 1, 2, 1}});
  Table("f100s.dbf", {{kObject, "1", "42"}});
  WorkingSet.Left(1).At(2, 1) = 77;
  WorkingSet.Left(1).At(2, 2) = 5;
  WorkingSet.Left(1).At(2, 3) = 6;
  Sample(2);
  EXPECT_EQ(WorkingSet.Left(1).At(2, 1), 77);
  EXPECT_EQ(WorkingSet.Left(1).At(2, 2), 42);
  EXPECT_EQ(WorkingSet.Left(1).At(2, 3), 6);
  EXPECT_EQ(Cell(1, 2, 1), 0);
}

}  // namespace
