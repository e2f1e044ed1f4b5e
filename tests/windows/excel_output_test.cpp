/*
 * Checks the way from a binary work file to a filled Excel workbook, first piece by piece and then
 * in whole runs. A TableSet is written as a work file into REZ, WriteExcelWorkbooks loads it,
 * fills the template and saves into TXT, and a separate reader lists the cells of the result. The
 * decimal separator, ExcelData, ExcelApp, CodeStart, OutName and the units are global, so they
 * have to be set or reset around each use or one test would leak into the next.
 */
#include "services/excel_output_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "model/work_files.h"
#include "platform/files.h"
#include "platform/locale_info.h"
#include "platform/text.h"
#include "platform/workbook_reader.h"
#include "support/program_dir.h"
#include "windows/excel_program_folder.h"

namespace {


// Values are integers with implied decimals, and level, table and row decide how many. 1234 in
// table 1 is "1234" at level 1 and "123,4" at level 2, while row 3 of table 4 gives "12,34" at
// level 1. Table 4 differs by row: 15 becomes "1,5" in row 1 but stays "15" in row 6. Level 3
// leaves 1234 as it is.
TEST(ExcelFormatTest, ValuesTakeTheirLevelAndRowFormatWithTheSystemSeparator) {
  SetDecimalSeparatorForTesting(',');
  struct Case {
    int level, type, row, value;
    std::string text;
  } cases[] = {
      {1, 4, 3, 1234, "12,34"}, {1, 1, 1, 1234, "1234"},  {2, 1, 1, 1234, "123,4"}, {1, 4, 1, 15, "1,5"},
      {1, 4, 6, 15, "15"},      {1, 4, 9, 15, "1,5"},      {2, 4, 1, 15, "0,15"},    {2, 4, 4, 15, "0,15"},
      {2, 4, 8, 15, "15"},      {2, 4, 9, 15, "1,5"},      {2, 5, 1, -5, "-0,5"},    {1, 2, 7, -25, "-25"},
      {2, 6, 1, 15, "15"},      {3, 1, 1, 1234, "1234"},   {1, 4, 10, 15, "15"},     {2, 3, 25, 1234567890, "123456789,0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatExcelValue(c.level, c.type, c.row, c.value), c.text) << c.level << "/" << c.type << "/" << c.row;

  // The mode is the number of decimals, 0 to 2; another mode gives an empty text. Results carry
  // nine significant digits, padded with zeros: 2147483647 / 10 = 214748364.7 becomes
  // "214748365,0", and -2147483648 / 100 = -21474836.48 becomes "-21474836,50".
  struct Scaled {
    int mode, value;
    std::string text;
  } scaled[] = {{2, 15, "0,15"}, {1, 15, "1,5"}, {0, -3, "-3"}, {1, 0, "0,0"}, {2, 0, "0,00"}, {0, 0, "0"},
                {7, 5, ""},      {1, 2147483647, "214748365,0"}, {2, -2147483647 - 1, "-21474836,50"}};
  for (const Scaled& s : scaled) EXPECT_EQ(FormatScaled(s.mode, s.value), s.text) << s.mode << " " << s.value;
  SetDecimalSeparatorForTesting(0);
}

TEST(ExcelShapesTest, EveryTableHasItsRowsAndBothPartsColumns) {
  // Columns count both halves of a table: table 1 has 6 on the left and 10 on the right, 16
  // together. Table 6, the stock of table 2, has the same shape as table 2.
  const ExcelTableShape expected[] = {{13, 16}, {28, 15}, {25, 8}, {9, 4}, {6, 10}, {28, 15}};
  for (int t = 0; t < 6; ++t) {
    EXPECT_EQ(TableShapes[t].Rows, expected[t].Rows) << t + 1;
    EXPECT_EQ(TableShapes[t].Cols, expected[t].Cols) << t + 1;
  }
}

class ExcelReaderTest : public ::testing::Test {
 protected:
  ScopedProgramDir dir_;
  TableSet set_;
};

// The right half continues the column count of the left one: column 9 of the right half of table 6
// becomes 6 + 9 = 15, and column 4 of table 3 becomes 4 + 4 = 8. ExcelData is indexed from 0 by
// table, At from 1 by row and column.
TEST_F(ExcelReaderTest, AWorkFileBecomesWholeRowsOfEachTable) {
  set_.Left(1).At(2, 6) = 11;
  set_.Right(1).At(2, 1) = 12;    // column 7
  set_.Right(1).At(13, 10) = 13;  // column 16
  set_.Left(4).At(9, 4) = 14;
  set_.Right(3).At(25, 4) = 15;   // column 8
  set_.Right(6).At(28, 9) = -16;  // column 15
  files::WriteFileAtomic(dir_.File("a.013"), WorkFileBytes(set_));
  ASSERT_EQ(LoadTableFileForExcel(dir_.File("a.013")), 0);
  ASSERT_EQ(ExcelData.size(), 6u);
  EXPECT_EQ(ExcelData[0].At(2, 6), 11);
  EXPECT_EQ(ExcelData[0].At(2, 7), 12);
  EXPECT_EQ(ExcelData[0].At(13, 16), 13);
  EXPECT_EQ(ExcelData[3].At(9, 4), 14);
  EXPECT_EQ(ExcelData[2].At(25, 8), 15);
  EXPECT_EQ(ExcelData[5].At(28, 15), -16);
  EXPECT_EQ(ExcelData[5].Rows, 28);
  EXPECT_EQ(ExcelData[5].Cols, 15);
}

TEST_F(ExcelReaderTest, AShortFileLeavesTheRestZeroAndAMissingOneEmptiesTheTables) {
  set_.Left(1).At(1, 1) = 1;
  set_.Right(6).At(28, 9) = 2;  // the very last cell
  std::string bytes = WorkFileBytes(set_);
  files::WriteFileAtomic(dir_.File("full.013"), bytes);
  ASSERT_EQ(LoadTableFileForExcel(dir_.File("full.013")), 0);
  // Loading the full file first puts a 2 into the global table, so the zero after the short file
  // shows that no old value survives a load.
  EXPECT_EQ(ExcelData[5].At(28, 15), 2);

  // The six shapes add up to 1344 cells of 4 bytes, 5376 bytes in all, so cutting at 5000 drops
  // the last 94 cells. A short file still loads with result 0.
  files::WriteFileAtomic(dir_.File("short.013"), bytes.substr(0, 5000));
  ASSERT_EQ(LoadTableFileForExcel(dir_.File("short.013")), 0);
  EXPECT_EQ(ExcelData[0].At(1, 1), 1);
  EXPECT_EQ(ExcelData[5].At(28, 15), 0);

  EXPECT_EQ(LoadTableFileForExcel(dir_.File("none.013")), ExcelNoSourceFile);
  EXPECT_TRUE(ExcelData.empty());
}

TEST(ExcelNamesTest, WorkFilesUseTheWholeCodeAndSavedVersionsItsLastSix) {
  const std::string line = "ABCDEFGH Лесничество"_w;
  EXPECT_EQ(ExcelFileCode(line, 1), "ABCDEFGH");
  // The second argument is the position, counted from 1, where the code starts: 3 skips two
  // characters. A text shorter than the code gives what there is, so "ABC" yields "C".
  EXPECT_EQ(ExcelFileCode(line, 3), "CDEFGH");
  EXPECT_EQ(ExcelFileCode("ABC", 3), "C");
  EXPECT_EQ(ExcelFileCode("", 1), "");
  EXPECT_EQ(ExcelSourcePath("/p", "CDEFGH", ".013"), "/p/REZ/CDEFGH.013");
  EXPECT_EQ(ExcelResultPath("/p", "ABCDEFGH", "2013"), "/p/TXT/ABCDEFGH_2013.xlsx");
  EXPECT_EQ(ExcelTemplatePath("/p"), "/p/zap2012.xlsx");
  // A code that would lead out of the folder is an error when naming a result, but when looking
  // for a source it simply counts as not existing.
  EXPECT_THROW(ExcelResultPath("/p", "../x", "2013"), EInOutError);
  EXPECT_FALSE(ExcelSourceExists("/p", "../../etc/passwd", 1, ""));
}

// A run over real files: the generated template, work files in REZ, results in TXT, read
// back with openpyxl.
class ExcelRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparatorForTesting(',');
    ResetExcelOutputForTesting();
    MakeExcelProgramFolder(dir_);
    run_.StartDir = dir_.Path();
    run_.WorkFileExt = ".013";
    run_.Year1 = "2012";
    run_.Year2 = "2013";
  }
  void TearDown() override {
    ResetExcelOutputForTesting();
    SetDecimalSeparatorForTesting(0);
  }
  void WriteSource(const std::string& name, const TableSet& set) {
    // WorkFileBytes takes a non-const reference; the cast lets callers pass temporaries such as
    // TableSet().
    files::WriteFileAtomic(dir_.File("REZ/" + name), WorkFileBytes(const_cast<TableSet&>(set)));
  }
  // Does what the window does around a run: creates the global application, collects each saved
  // path through the callback, then quits. If the writer throws, the last two steps are skipped
  // and ExcelApp stays set until it is replaced or reset.
  void Run(const std::vector<std::string>& lines) {
    ExcelApp = CreateExcelApplication();
    WriteExcelWorkbooks(*ExcelApp, lines, run_, [&](const std::string& path) { saved_.push_back(path); });
    ExcelApp->Quit();
    ExcelApp.reset();
  }
  std::string Result(const std::string& name) const { return (dir_.FsPath() / "TXT" / name).string(); }
  // The number cells of a result below the headings, as openpyxl reads them.
  std::vector<std::string> NumberCells(const std::string& name) const {
    std::vector<std::string> out;
    // A line holds worksheet, row, column, type and value separated by tabs, so the row follows
    // the first tab. Data starts in row 9, and years such as 2012 in row 6 are left out.
    for (const std::string& line : workbook_reader::Cells(Result(name))) {
      const int row = std::stoi(line.substr(line.find('\t') + 1));
      if (row > 8 && line.find("\tn\t") != std::string::npos) out.push_back(line);
    }
    // The sort is by text, so row 11 comes before row 9; expected lists have to be written in that
    // order.
    std::sort(out.begin(), out.end());
    return out;
  }

  ScopedProgramDir dir_;
  ExcelRunSettings run_;
  std::vector<std::string> saved_;
};

// Values of every table, placed where the form shows them: worksheet rows start 3 below the
// "п/п" row (6), so table row r lands in row 8 + r (on worksheet 2 in row 7 + 2r, its stock
// row under it), and table column j in column j + 2.
TableSet SampleTables() {
  // For example, row 3, right column 10 of table 1 lands in row 8 + 3 = 11, column 16 + 2 = 18.
  // The stock in row 28, column 1 of table 6 lands under row 7 + 56 = 63, in row 64, column 3.
  TableSet set;
  set.Left(1).At(1, 1) = 1234;
  set.Right(1).At(3, 10) = -7;  // a decrease stored negative, column 16
  set.Left(2).At(1, 2) = 100;
  set.Right(2).At(28, 9) = 5;
  set.Left(6).At(1, 2) = 15;  // stock under the area row
  set.Left(6).At(28, 1) = 3;  // stock of a row without area
  set.Left(3).At(25, 4) = 3;
  set.Left(4).At(3, 1) = 1234;
  set.Left(4).At(9, 2) = 15;
  set.Right(5).At(6, 6) = -2;
  return set;
}

TEST_F(ExcelRunTest, EveryNonZeroValueLandsInItsFormCellInTheLevelsFormat) {
  WriteSource("ABCDEFGH.013", SampleTables());
  struct LevelCase {
    std::uint8_t level;
    std::vector<std::string> cells;
  } cases[] = {
      {1,
       {"1\t11\t18\tn\t-7", "1\t9\t3\tn\t1234", "2\t10\t4\tn\t1.5", "2\t63\t17\tn\t5", "2\t64\t3\tn\t0.3",
        "2\t9\t4\tn\t100", "3\t33\t6\tn\t3", "4\t11\t3\tn\t12.34", "4\t17\t4\tn\t1.5", "5\t14\t12\tn\t-2"}},
      {2,
       {"1\t11\t18\tn\t-0.7", "1\t9\t3\tn\t123.4", "2\t10\t4\tn\t0.15", "2\t63\t17\tn\t0.5", "2\t64\t3\tn\t0.03",
        "2\t9\t4\tn\t10", "3\t33\t6\tn\t0.3", "4\t11\t3\tn\t12.34", "4\t17\t4\tn\t1.5", "5\t14\t12\tn\t-0.2"}},
  };
  // Level 2 moves most values one decimal place, 1234 to 123.4 and stock 15 from 1.5 to 0.15, but
  // table 4 keeps 12.34 and 1.5. The cells are numbers, so the reader shows a point although the
  // separator is a comma. Both passes save under the same name.
  for (const LevelCase& c : cases) {
    run_.Level = c.level;
    SetExcelUnits(c.level);
    Run({"ABCDEFGH Лесничество"_w});
    EXPECT_EQ(NumberCells("ABCDEFGH_2013.xlsx"), c.cells) << "level " << int(c.level);
  }
}

TEST_F(ExcelRunTest, TheLabelUnitsAndYearsAreWrittenAndNothingElseOfTheTemplateChanges) {
  WriteSource("12345678.013", TableSet());
  SetExcelUnits(1);
  Run({"12345678 Лесничество Северное"_w, "9X000001 Свод области"_w});
  const std::vector<std::string> cells = workbook_reader::Cells(Result("12345678_2013.xlsx"));
  // For a code starting with 1 the label is the line without its eight characters, which is why it
  // begins with a space.
  const std::vector<std::string> expected = {
      "1\t1\t2\ts\t Лесничество Северное", "1\t4\t18\ts\tга",  "1\t6\t3\tn\t2012", "1\t6\t4\tn\t2013",
      "2\t1\t2\ts\t Лесничество Северное", "2\t2\t14\ts\tплощадь в га/запас в тыс.м3",
      "3\t4\t9\ts\tга",                    "5\t4\t11\ts\tга",  "4\t6\t4\tn\t2013",
  };
  for (const std::string& line : expected)
    EXPECT_NE(std::find(cells.begin(), cells.end(), line), cells.end()) << line;
  EXPECT_EQ(NumberCells("12345678_2013.xlsx"), std::vector<std::string>{});  // zeros are not written
  // The stock of table 6 is written on worksheet 2, so five worksheets change for six tables, and
  // no other part of the workbook may differ.
  EXPECT_EQ(workbook_reader::DifferingParts(kTemplate, Result("12345678_2013.xlsx")),
            "xl/worksheets/sheet1.xml\nxl/worksheets/sheet2.xml\nxl/worksheets/sheet3.xml\n"
            "xl/worksheets/sheet4.xml\nxl/worksheets/sheet5.xml\n");
  // The second object has no work file: it is passed over.
  EXPECT_EQ(saved_, std::vector<std::string>{dir_.File("TXT/12345678_2013.xlsx")});
  EXPECT_FALSE(std::filesystem::exists(Result("9X000001_2013.xlsx")));
}

TEST_F(ExcelRunTest, AnObjectLineNotStartingWithOneIsWrittenWholeAsTheLabel) {
  WriteSource("9X000001.013", TableSet());
  Run({"9X000001 Свод области"_w});
  const std::vector<std::string> cells = workbook_reader::Cells(Result("9X000001_2013.xlsx"));
  EXPECT_NE(std::find(cells.begin(), cells.end(), "3\t1\t2\ts\t9X000001 Свод области"), cells.end());
}

TEST_F(ExcelRunTest, SavedVersionsAreReadAndNamedByTheLastSixCharactersOfTheCode) {
  TableSet saved;
  saved.Left(1).At(1, 1) = 42;
  WriteSource("CDEFGH.013", saved);
  // A second file under the full code with other values: reading it by mistake would give more
  // cells than the single 42.
  WriteSource("ABCDEFGH.013", SampleTables());
  CodeStart = 3;
  Run({"ABCDEFGH Лесничество"_w});
  EXPECT_EQ(saved_, std::vector<std::string>{dir_.File("TXT/CDEFGH_2013.xlsx")});
  EXPECT_EQ(OutName, "CDEFGH_2013");
  EXPECT_EQ(NumberCells("CDEFGH_2013.xlsx"), std::vector<std::string>{"1\t9\t3\tn\t42"});
  // A second run saves under the same name.
  Run({"ABCDEFGH Лесничество"_w});
  EXPECT_EQ(saved_.back(), dir_.File("TXT/CDEFGH_2013.xlsx"));
}

TEST_F(ExcelRunTest, AZeroRowStillTakesItsFormRow) {
  TableSet set;
  // Row 3 must land in row 8 + 3 = 11 even though nothing is written for the rows above; in the
  // same way row 6 of table 5 lands in row 14.
  set.Left(1).At(3, 1) = 9;  // rows 1 and 2 are all zero
  set.Left(5).At(6, 1) = 8;
  WriteSource("ABCDEFGH.013", set);
  Run({"ABCDEFGH"});
  EXPECT_EQ(NumberCells("ABCDEFGH_2013.xlsx"), (std::vector<std::string>{"1\t11\t3\tn\t9", "5\t14\t3\tn\t8"}));
}

// Row 6 of worksheet 3 holds the marker. Row 14 of worksheet 5 is 8 + 6, the last of the six rows
// of table 5, so emptying its first cell leaves the template one row short.
TEST_F(ExcelRunTest, ATemplateWithoutTheMarkerOrWithTooFewRowsEndsTheRunNamingTheWorksheet) {
  WriteSource("ABCDEFGH.013", SampleTables());
  struct Case {
    int sheet, row;
    std::string error;
  } cases[] = {
      {3, 6, "В листе 3 (\"Таблица 03\") шаблона нет строки \"п/п\" в столбце A"_w},
      {5, 14, "В листе 5 (\"Таблица 05\") шаблона меньше строк, чем в таблице (6)"_w},
  };
  for (const Case& c : cases) {
    // The broken template: one column-A cell of the generated one emptied.
    auto editor = CreateExcelApplication();
    // Starts from the generated template each time and overwrites the copy in the program folder,
    // so each case has just its own defect.
    editor->Workbooks().Open(kTemplate);
    editor->WorkSheets(c.sheet).Activate();
    editor->ActiveSheet().Cells(c.row, 1) = "";
    editor->ActiveWorkbook().SaveAs(dir_.File("zap2012.xlsx"));
    try {
      Run({"ABCDEFGH"});
      ADD_FAILURE() << "no error for sheet " << c.sheet;
    } catch (const EOleException& e) {
      EXPECT_EQ(e.what(), c.error);
    }
    EXPECT_TRUE(saved_.empty());
  }
}

}  // namespace
