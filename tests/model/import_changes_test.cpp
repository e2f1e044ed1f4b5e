// Import of change files: real change files in a temporary program folder, the work files
// they give read back byte for byte, and the protocol lines in full.
#include "model/import_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"

namespace {

// One right cell expected to hold a value: table type, row and column counted from 1.
struct Stored {
  int Type;
  int Row;
  int Col;
  std::int32_t Value;
};

class ImportChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTableStoreForTesting();
    // The import is given this folder for its work files, so it has to exist before the first
    // Import call.
    files::CreateDir(Rez());
  }
  void TearDown() override {
    // Takes back a write failure that a test armed, so that it cannot hit a write of the next
    // test.
    files::FailNthWriteForTesting(0);
    ResetTableStoreForTesting();
  }

  std::string Rez() const { return dir_.File("REZ"); }
  // The extension must be the one Import passes to ImportChangesText, or the tests would look for
  // files that are not written.
  std::string WorkFile(const std::string& code) const { return Rez() + PathDelim + code + ".013"; }

  // Writes the lines (Windows-1251) with CR LF and imports them.
  void Import(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
    std::string content;
    for (const std::string& line : lines) content += line + lineEnd;
    files::WriteFileAtomic(dir_.File("CHANGES.ZGT"), content);
    ImportChangesText(Rez(), dir_.File("CHANGES.ZGT"), ".013");
  }

  // The written work file, read back.
  TableSet Written(const std::string& code) const {
    TableSet set;
    const std::string bytes = files::ReadFileBytes(WorkFile(code));
    // A file of the wrong size is reported here, before its bytes are spread over the blocks.
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(WorkFileSize));
    FillFromWorkFileBytes(set, bytes);
    return set;
  }

  // Every right cell of the written file is 0 except the ones listed.
  void ExpectRightParts(const std::string& code, const std::vector<Stored>& cells) const {
    TableSet set = Written(code);
    // All right parts are walked, not just the listed cells, so a value stored in the wrong table,
    // row or column fails as well.
    for (const int type : RightPartTypes) {
      const Block part = set.Right(type);
      for (int row = 1; row <= part.Rows(); ++row)
        for (int col = 1; col <= part.Cols(); ++col) {
          std::int32_t expected = 0;
          for (const Stored& s : cells)
            if (s.Type == type && s.Row == row && s.Col == col) expected = s.Value;
          EXPECT_EQ(part.At(row, col), expected)
              << code << " type " << type << " row " << row << " col " << col;
        }
    }
  }

  std::vector<std::string> RezFiles() const { return files::FindFiles(Rez(), "*"); }

  ScopedProgramDir dir_;
};

// The two spaces at the end belong to the protocol text; the forestry code follows them directly.
const std::string kFound = "найден лесхоз  "_w;

TEST_F(ImportChangesTest, HeaderWithoutBodyWritesZeroRightParts) {
  // The first line is free text and the second the set code. On the '*' line only the code counts:
  // the word after it reaches neither the protocol nor the file name.
  Import({"изменения"_w, "2", "*A0000001 лесхоз"_w, "=1"});
  EXPECT_EQ(CheckProtocol, (std::vector<std::string>{kFound + "A0000001"}));
  EXPECT_EQ(RezFiles(), (std::vector<std::string>{"A0000001.013"}));
  // With no earlier work file to take them from, the left parts are zero too.
  EXPECT_EQ(Written("A0000001").Left(1).At(1, 1), 0);
  ExpectRightParts("A0000001", {});
}

TEST_F(ImportChangesTest, LeftPartsComeFromTheExistingWorkFile) {
  for (int k = 1; k <= BlockCount; ++k) {
    const Block block = WorkingSet.Get(k);
    // Gives each cell a value that tells its place: cell 4 of block 2 gets 2004. Right parts are
    // filled as well, which the last check relies on.
    for (int i = 0; i < block.CellCount(); ++i) block.Cells()[i] = 1000 * k + i;
  }
  WriteWorkFile(WorkFile("A0000001"));
  // Empties the working set, so that the old values can come back only from the file.
  ResetTableStoreForTesting();

  Import({"", "5", "*A0000001", "=5", "2 7"});

  TableSet set = Written("A0000001");
  // Blocks 1 to TableTypeCount are the left parts and keep the old pattern. The right parts start
  // from zero instead: of their old values none is left, only the 7 just imported.
  for (int k = 1; k <= TableTypeCount; ++k)
    for (int i = 0; i < set.Get(k).CellCount(); ++i) ASSERT_EQ(set.Get(k).Cells()[i], 1000 * k + i) << k;
  ExpectRightParts("A0000001", {{5, 2, 1, 7}});
  EXPECT_EQ(WorkingSet.Left(1).At(1, 1), 0) << "the import works on buffers of its own";
}

TEST_F(ImportChangesTest, DataRowsAndTheirValues) {
  struct Case {
    const char* Row;
    std::vector<Stored> Cells;
  };
  // The rules these rows show: the row number takes at most two digits, so "123 5" is row 12 with
  // the values 3 and 5. A point is dropped, so 1.5 becomes 15. A lone minus fills a column with 0,
  // while a lone letter fills none, which makes "- 4 x 6" the values 0, 4 and 6. Blanks and tabs
  // both separate, and both ends of the 32-bit range fit.
  const std::vector<Case> cases = {
      {"5 10 -20 30", {{2, 5, 1, 10}, {2, 5, 2, -20}, {2, 5, 3, 30}}},
      {"12 1.5 7", {{2, 12, 1, 15}, {2, 12, 2, 7}}},
      {"123 5", {{2, 12, 1, 3}, {2, 12, 2, 5}}},
      {" 7 1\t2", {{2, 7, 1, 1}, {2, 7, 2, 2}}},
      {"9 - 4 x 6", {{2, 9, 1, 0}, {2, 9, 2, 4}, {2, 9, 3, 6}}},
      {"28 -2147483648 2147483647 0 0 0 0 0 0 9",
       {{2, 28, 1, INT32_MIN}, {2, 28, 2, INT32_MAX}, {2, 28, 9, 9}}},
      {"3", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Row);
    CheckProtocol.clear();
    // Every case writes the same work file again, so a cell left over from the case before would
    // fail the check.
    Import({"", "2", "*A0000001", "=2", c.Row});
    EXPECT_EQ(CheckProtocol, (std::vector<std::string>{kFound + "A0000001"}));
    ExpectRightParts("A0000001", c.Cells);
  }
}

TEST_F(ImportChangesTest, SeveralForestriesAndTables) {
  // "=22" selects type 6. For A0000002 the row "3 6" still goes there, and the "=22" after it is
  // no repeat, because that forestry had not named the table yet. Naming it starts the row numbers
  // again, so row 1 may follow row 3. A0000003 has neither table nor rows and still gets a file.
  Import({
      "zgt", "5",         "*A0000001", "=1",         "1 1 2", "13 3",          "; a comment line",
      "",    "=22",       "2 5",       "*A0000002",
      "3 6",  // before any '=' line: the table that was current, with row numbers anew
      "=22", "1 8",       "=3",        "25 1 2 3 4", "=5",    "6 1 2 3 4 5 6", "=2",
      "=1",  "*A0000003",
  });
  // Only the first forestry is announced in the protocol, although three files are written.
  EXPECT_EQ(CheckProtocol, (std::vector<std::string>{kFound + "A0000001"}));
  EXPECT_EQ(RezFiles(), (std::vector<std::string>{"A0000001.013", "A0000002.013", "A0000003.013"}));
  ExpectRightParts("A0000001", {{1, 1, 1, 1}, {1, 1, 2, 2}, {1, 13, 1, 3}, {6, 2, 1, 5}});
  ExpectRightParts("A0000002", {{6, 3, 1, 6},
                                {6, 1, 1, 8},
                                {3, 25, 1, 1},
                                {3, 25, 2, 2},
                                {3, 25, 3, 3},
                                {3, 25, 4, 4},
                                {5, 6, 1, 1},
                                {5, 6, 2, 2},
                                {5, 6, 3, 3},
                                {5, 6, 4, 4},
                                {5, 6, 5, 5},
                                {5, 6, 6, 6}});
  ExpectRightParts("A0000003", {});
}

TEST_F(ImportChangesTest, LineFeedLineEnds) {
  Import({"", "3", "*A0000001", "=3", "2 4"}, "\n");
  ExpectRightParts("A0000001", {{3, 2, 1, 4}});
}

// Errors end the import: the forestry being read is not written, those before it stay.
TEST_F(ImportChangesTest, ErrorsEndTheImport) {
  const std::string structure = "Структура файла нарушена. Ошибка в строке "_w;
  const std::string table = "ошибочный или повторяющийся номер таблицы "_w;
  const std::string rowNumber = " Ошибка в номере строки  "_w;
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    std::vector<std::string> Protocol;
    std::vector<std::string> Files;
  };
  // Each case breaks one rule. Set code 2 refuses table 3, and code 4 refuses even table 1. Row
  // numbers must rise within a table, so 5 after 5 and 6 after 7 both fail. Table 5 ends at row 6,
  // and table 3 has four columns, one fewer than the values given. 2147483648 is one above the
  // largest 32-bit value. A bad row gives two lines, the row number as read and then the whole
  // line without its leading blank.
  const std::vector<Case> cases = {
      {"no forestry line", {"", "5", "A0000001", "=1"}, {structure + "LeshozName "}, {}},
      {"no table line", {"", "5", "*A0000001", "1 5"}, {kFound + "A0000001", structure + "TabName "}, {}},
      {"table not allowed by the set code",
       {"", "2", "*A0000001", "=1", "*A0000002", "=3", "1 1"},
       {kFound + "A0000001", table + "=3"},
       {"A0000001.013"}},
      {"unknown set code allows no table",
       {"", "4", "*A0000001", "=1"},
       {kFound + "A0000001", table + "=1"},
       {}},
      {"table named twice, the first time on line 4",
       {"", "5", "*A0000001", "=1", "1 1", "=2", "=1"},
       {kFound + "A0000001", table + "=1"},
       {}},
      {"table number that is no number",
       {"", "5", "*A0000001", "=x1"},
       {kFound + "A0000001", table + "=x1"},
       {}},
      {"repeated row number",
       {"", "5", "*A0000001", "=1", "*A0000002", "=1", "5 1 2", "5 3"},
       {kFound + "A0000001", rowNumber + "5", "5 3"},
       {"A0000001.013"}},
      {"falling row number",
       {"", "5", "*A0000001", "=2", "7 1", " 6 1"},
       {kFound + "A0000001", rowNumber + "6", "6 1"},
       {}},
      {"row 0", {"", "5", "*A0000001", "=2", "0 1"}, {kFound + "A0000001", rowNumber + "0", "0 1"}, {}},
      {"row number that is no number",
       {"", "5", "*A0000001", "=2", " x 5"},
       {kFound + "A0000001", rowNumber + "x", "x 5"},
       {}},
      {"row above the table's rows",
       {"", "5", "*A0000001", "=5", "7 1"},
       {kFound + "A0000001", rowNumber + "7", "7 1"},
       {}},
      {"more values than columns",
       {"", "5", "*A0000001", "=3", "1 1 2 3 4 5"},
       {kFound + "A0000001", rowNumber + "1", "1 1 2 3 4 5"},
       {}},
      {"minus inside a value",
       {"", "5", "*A0000001", "=1", "2 5-3"},
       {kFound + "A0000001", rowNumber + "2", "2 5-3"},
       {}},
      {"value beyond 32 bits",
       {"", "5", "*A0000001", "=1", "2 2147483648"},
       {kFound + "A0000001", rowNumber + "2", "2 2147483648"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The folder is emptied first, so that the expected list names only what this case wrote,
    // including nothing at all.
    for (const std::string& name : RezFiles()) files::DeleteFile(Rez() + PathDelim + name);
    Import(c.Lines);
    EXPECT_EQ(CheckProtocol, c.Protocol);
    EXPECT_EQ(RezFiles(), c.Files);
  }
}

TEST_F(ImportChangesTest, TablesOpenAgainForTheNextForestry) {
  // A table may be named once per forestry, not once per file; the second "=1" here is no repeat.
  Import({"", "2", "*A0000001", "=1", "1 1", "*A0000002", "=1", "1 2"});
  ExpectRightParts("A0000001", {{1, 1, 1, 1}});
  ExpectRightParts("A0000002", {{1, 1, 1, 2}});
}

// A forestry code becomes a file name: one that could leave the REZ folder is refused and
// nothing is written for it; the other forestries are imported.
TEST_F(ImportChangesTest, UnsafeForestryCodesAreRefused) {
  const std::string refused = "недопустимый код лесхоза "_w;
  // The last code is split into two literals because a hex escape takes every hex digit that
  // follows: "\x01b" would be the single character 0x1B.
  for (const std::string& code : std::vector<std::string>{"../../x", "..", "a/b", "a\\b",
                                                          "a\x01"
                                                          "b"}) {
    SCOPED_TRACE(code);
    for (const std::string& name : RezFiles()) files::DeleteFile(Rez() + PathDelim + name);
    // The refused forestry stands between two good ones. Its row "1 5" must vanish with it and not
    // slip into A0000002, whose right parts stay zero.
    Import({"", "5", "*A0000001", "=1", "1 4", "*" + code, "=1", "1 5", "*A0000002", "=1"});
    EXPECT_EQ(CheckProtocol, (std::vector<std::string>{kFound + "A0000001", refused + code}));
    EXPECT_EQ(RezFiles(), (std::vector<std::string>{"A0000001.013", "A0000002.013"}));
    ExpectRightParts("A0000002", {});
  }
  EXPECT_EQ(files::FindFiles(dir_.Path(), "*"), (std::vector<std::string>{"CHANGES.ZGT"}));

  // As the first forestry, a refused code is still announced as found; the refusal comes after
  // that line.
  Import({"", "5", "*../x", "=1"});
  EXPECT_EQ(CheckProtocol, (std::vector<std::string>{kFound + "../x", refused + "../x"}));
}

TEST_F(ImportChangesTest, UnreadableFileRaisesAfterClearingTheProtocol) {
  // The old line has to go even though the file cannot be opened, so that the protocol never shows
  // the result of an earlier import.
  CheckProtocol.push_back("старое"_w);
  try {
    ImportChangesText(Rez(), dir_.File("MISSING.ZGT"), ".013");
    FAIL() << "no error raised";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  EXPECT_TRUE(CheckProtocol.empty());
}

TEST_F(ImportChangesTest, SetCodeThatIsNoNumberRaises) {
  EXPECT_THROW(Import({"", "abc", "*A0000001", "=1"}), EInOutError);
  EXPECT_TRUE(RezFiles().empty());
}

// The work files are saved safely: a failed write leaves the old file byte for byte.
TEST_F(ImportChangesTest, FailedWriteKeepsTheOldWorkFile) {
  Import({"", "5", "*A0000001", "=1", "1 4"});
  const std::string before = files::ReadFileBytes(WorkFile("A0000001"));
  // Written directly and before the failure is armed: the Import helper writes the change file
  // itself and would use up the failure on it, not on the work file.
  files::WriteFileAtomic(dir_.File("CHANGES.ZGT"), "\r\n5\r\n*A0000001\r\n=1\r\n1 9\r\n");
  files::FailNthWriteForTesting(1);
  EXPECT_THROW(ImportChangesText(Rez(), dir_.File("CHANGES.ZGT"), ".013"), EInOutError);
  EXPECT_EQ(files::ReadFileBytes(WorkFile("A0000001")), before);
  // The failed write leaves no partial file next to the old one.
  EXPECT_EQ(RezFiles(), (std::vector<std::string>{"A0000001.013"}));
}

}  // namespace
