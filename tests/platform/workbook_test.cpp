/*
 * Drives the workbook engine through its application, workbook, sheet and cell objects, and checks
 * what it reads, writes, refuses and shows. Most tests open the same small template, change cells
 * on the active sheet and save under a new name in a temporary folder. Saved results are read back
 * by the engine and, where the stored form matters, by openpyxl through workbook_reader. Paths
 * given to the engine are Windows-1251 text, while the reader and std::filesystem need native
 * ones. Damaged packages are tested apart, with a new application for each.
 */
#include "platform/workbook.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/files.h"
#include "platform/locale_info.h"
#include "platform/text.h"
#include "platform/workbook_reader.h"
#include "support/program_dir.h"

namespace {

const std::string kSmall = GLRDYN_FIXTURES "/workbook/small.xlsx";

class WorkbookTest : public ::testing::Test {
 protected:
  // Fixing the comma makes number texts independent of the machine's locale; TearDown takes the
  // setting back because it outlives the test object.
  void SetUp() override { SetDecimalSeparatorForTesting(','); }
  void TearDown() override { SetDecimalSeparatorForTesting(0); }

  // The native form of a path, for openpyxl and direct file access; dir_.File gives the form that
  // the engine takes.
  std::string Utf8(const std::string& name) const { return (dir_.FsPath() / name).string(); }

  // Members are destroyed in reverse order, so the application goes away before the folder that
  // holds its files is removed.
  ScopedProgramDir dir_;
  std::unique_ptr<ExcelApplication> app_ = CreateExcelApplication();
};

// Numbers come back with the locale's comma, so a stored 12.5 reads as "12,5". A cell without
// content, even far below the last used row, reads as empty text and raises no error.
TEST_F(WorkbookTest, ReadsSharedInlineAndNumberCellsAsText) {
  struct Case {
    int sheet, row, column;
    std::string text;
  } cases[] = {
      {1, 4, 1, "п/п"_w},  {1, 5, 1, " "},    {1, 5, 2, "12,5"},  {1, 5, 3, "7"}, {1, 5, 4, "-3"},
      {1, 7, 1, "Лес"_w},  {1, 6, 1, ""},     {1, 5, 9, ""},      {1, 9999, 1, ""},
      {2, 1, 1, "второй лист"_w}, {2, 1, 3, "встроенная"_w}, {2, 1, 4, "Рис"_w},
  };
  app_->Workbooks().Open(kSmall);
  for (const Case& c : cases) {
    // ActiveSheet follows the last activated sheet, so each case activates its own before reading.
    app_->WorkSheets(c.sheet).Activate();
    EXPECT_EQ(std::string(app_->ActiveSheet().Cells(c.row, c.column)), c.text) << c.sheet << ":" << c.row << "," << c.column;
  }
  EXPECT_EQ(app_->ActiveWorkbook().WorksheetCount(), 2);
  EXPECT_EQ(app_->WorkSheets(2).Name(), "Второй"_w);
  EXPECT_EQ(app_->WorkSheets(1).LastUsedRow(), 7);
}

// With the comma as separator, "12,34" is stored as the number 12.34, while "12.34" stays text. A
// missing leading zero and an exponent are accepted: ",5" becomes 0.5 and "1e3" becomes 1000. A
// leading blank, a lone minus or a second comma keeps the text as written.
TEST_F(WorkbookTest, WrittenTextsBecomeNumbersOnlyWhenTheyReadAsNumbersInTheLocale) {
  struct Case {
    int row, column;
    std::string written;
    std::string stored;  // as openpyxl reads it back: kind and value
  } cases[] = {
      {5, 2, "12,34", "n\t12.34"},   {5, 3, "1234", "n\t1234"},     {5, 4, "-0,15", "n\t-0.15"},
      {8, 1, "12.34", "s\t12.34"},   {8, 2, "-", "s\t-"},           {8, 3, ",5", "n\t0.5"},
      {8, 4, "1,2,3", "s\t1,2,3"},   {8, 5, " 12", "s\t 12"},       {8, 6, "1e3", "n\t1000"},
      {1, 2, " Лесничество"_w, "s\t Лесничество"}, {100, 30, "га"_w, "s\tга"},
      {4, 1, "п/п"_w, "s\tп/п"},
  };
  app_->Workbooks().Open(kSmall);
  app_->WorkSheets(1).Activate();
  for (const Case& c : cases) app_->ActiveSheet().Cells(c.row, c.column) = c.written;
  // This cell held a text in the template. Writing an empty text must empty it, so the reader,
  // which lists only non-empty cells, has no line for it.
  app_->ActiveSheet().Cells(7, 1) = "";
  app_->ActiveWorkbook().SaveAs(dir_.File("out.xlsx"));

  const std::vector<std::string> cells = workbook_reader::Cells(Utf8("out.xlsx"));
  for (const Case& c : cases) {
    // Built in the reader's line format of sheet, row, column, kind and value, so for "-0,15" the
    // line ends in n, a tab and -0.15.
    const std::string line = "1\t" + std::to_string(c.row) + "\t" + std::to_string(c.column) + "\t" + c.stored;
    EXPECT_NE(std::find(cells.begin(), cells.end(), line), cells.end()) << line;
  }
  for (const std::string& line : cells) EXPECT_FALSE(line.starts_with("1\t7\t1\t")) << "emptied cell still holds " << line;
  // The engine reads back what it wrote, numbers with the locale's separator.
  EXPECT_EQ(std::string(app_->ActiveSheet().Cells(5, 4)), "-0,15");
  // The original spelling "1e3" is gone, because the cell now holds a number and not the text.
  EXPECT_EQ(std::string(app_->ActiveSheet().Cells(8, 6)), "1000");
}

TEST_F(WorkbookTest, SavingKeepsEveryUnchangedPartByteForByte) {
  app_->Workbooks().Open(kSmall);
  app_->WorkSheets(2).Activate();
  app_->ActiveSheet().Cells(3, 3) = "5";
  app_->WorkSheets(1).Activate();
  // Reading a cell must not mark its sheet as changed; otherwise sheet1.xml would appear among the
  // differing parts below.
  EXPECT_EQ(std::string(app_->ActiveSheet().Cells(4, 1)), "п/п"_w);  // read only: stays as stored
  app_->ActiveWorkbook().SaveAs(dir_.File("out.xlsx"));
  EXPECT_EQ(workbook_reader::DifferingParts(kSmall, Utf8("out.xlsx")), "xl/worksheets/sheet2.xml\n");

  // A workbook saved without changes is the template's bytes.
  app_->Workbooks().Open(kSmall);
  app_->ActiveWorkbook().SaveAs(dir_.File("same.xlsx"));
  // Comparing the whole files also covers the package's own structure, which a comparison entry by
  // entry could miss.
  EXPECT_EQ(files::ReadFileBytes(dir_.File("same.xlsx")), files::ReadFileBytes(kSmall));
}

TEST_F(WorkbookTest, ControlCharactersSurviveAsEscapesInAWellFormedPart) {
  app_->Workbooks().Open(kSmall);
  app_->WorkSheets(1).Activate();
  // XML 1.0 cannot hold the character 0x01, so it has to be stored as an escape. The plain text
  // _x0041_ looks like such an escape and would come back as A if it were not protected too. The
  // literal is split because the b would otherwise be taken as another hex digit.
  app_->ActiveSheet().Cells(9, 1) = std::string("a\x01" "b_x0041_c");
  app_->ActiveWorkbook().SaveAs(dir_.File("out.xlsx"));
  EXPECT_EQ(std::string(app_->ActiveSheet().Cells(9, 1)), std::string("a\x01" "b_x0041_c"));

  // A second application has to read the saved file, so the check cannot be met from cells still
  // in memory.
  auto reopened = CreateExcelApplication();
  reopened->Workbooks().Open(dir_.File("out.xlsx"));
  EXPECT_EQ(std::string(reopened->ActiveSheet().Cells(9, 1)), std::string("a\x01" "b_x0041_c"));
  // The read test's table names nine filled cells of the template, and the one written here makes
  // ten.
  EXPECT_EQ(workbook_reader::Cells(Utf8("out.xlsx")).size(), 10u);  // openpyxl loads all of it
}

// The cases share one application and depend on their order. "No workbook is open" has to come
// before the first successful open. The failed save leaves the small workbook open for the sheet
// and cell cases after it. Quit comes near the end because every later call is refused. A
// worksheet has 1048576 rows and 16384 columns, so the large numbers lie just one past the edge.
TEST_F(WorkbookTest, FailuresRaiseTheAutomationErrorWithAClearText) {
  files::WriteFileAtomic(dir_.File("junk.xlsx"), "not a zip");
  const std::string missing = dir_.File("zap2012.xlsx");
  struct Case {
    std::function<void()> call;
    std::string text;
  } cases[] = {
      {[&] { app_->Workbooks().Open(missing); }, "Workbook " + missing + " not found"},
      {[&] { app_->Workbooks().Open(dir_.File("junk.xlsx")); }, dir_.File("junk.xlsx") + " is not a workbook package"},
      {[&] { app_->ActiveSheet(); }, "No workbook is open"},
      {[&] { app_->Workbooks().Open(kSmall).SaveAs(dir_.File("none/out.xlsx")); },
       "Cannot save workbook as " + dir_.File("none/out.xlsx") + ": Path not found"},
      {[&] { app_->WorkSheets(3); }, "Workbook " + kSmall + " has no worksheet 3"},
      {[&] { app_->ActiveSheet().Cells(0, 1) = "1"; }, "Cell (0, 1) is outside the worksheet"},
      {[&] { std::string(app_->ActiveSheet().Cells(1048577, 1)); }, "Cell (1048577, 1) is outside the worksheet"},
      {[&] { std::string(app_->ActiveSheet().Cells(1, 16385)); }, "Cell (1, 16385) is outside the worksheet"},
      {[&] { app_->Quit(); app_->ActiveWorkbook(); }, "The workbook application has quit"},
      {[&] { app_->Workbooks().Open(kSmall); }, "The workbook application has quit"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // ADD_FAILURE lets the remaining cases run, whereas FAIL would leave the test at the first
      // one.
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const EOleException& e) {
      EXPECT_EQ(e.what(), c.text);
    }
  }
}

TEST_F(WorkbookTest, SavingOverAReadOnlyResultIsRefused) {
  files::WriteFileAtomic(dir_.File("out.xlsx"), "old");
  ::chmod(files::SystemPath(dir_.File("out.xlsx")).c_str(), 0444);
  app_->Workbooks().Open(kSmall);
  // The refusal reaches the caller as the automation error, and not as the EInOutError that the
  // files functions raise.
  EXPECT_THROW(app_->ActiveWorkbook().SaveAs(dir_.File("out.xlsx")), EOleException);
  EXPECT_EQ(files::ReadFileBytes(dir_.File("out.xlsx")), "old");
}

TEST_F(WorkbookTest, AVisibleApplicationShowsEachSavedWorkbookInTheDefaultViewer) {
  // The desktop's viewer is replaced by a script on the PATH that notes what it was given.
  const std::filesystem::path bin = dir_.FsPath() / "bin";
  std::filesystem::create_directory(bin);
  // The script ends each argument with a bar, so a name split at its blank would show as two
  // entries. The temporary stream closes at the end of the statement, which completes the script
  // before anything runs it.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << (dir_.FsPath() / "shown").string() << "'\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

  app_->Workbooks().Open(kSmall);
  // Saved while the application is still hidden, so this name must not appear in the script's
  // notes.
  app_->ActiveWorkbook().SaveAs(dir_.File("hidden.xlsx"));
  app_->SetVisible(true);
  app_->ActiveWorkbook().SaveAs(dir_.File("лес 1.xlsx"_w));
  ::setenv("PATH", oldPath.c_str(), 1);

  const std::string shown = Utf8("shown");
  // The viewer runs on its own, so the test waits up to 100 times 20 ms, about two seconds, for
  // the notes to appear. The short pause after it leaves time to finish writing.
  for (int i = 0; i < 100 && !std::filesystem::exists(shown); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(shown);
  const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, Utf8("лес 1.xlsx") + "|");
}

}  // namespace

namespace {

TEST(DamagedWorkbookTest, ADamagedPackageGivesAClearAutomationErrorAndNoCrash) {
  ScopedProgramDir dir;
  const std::string fixtures = GLRDYN_FIXTURES "/workbook/";
  // A zip package keeps its directory at the end, so the first 3000 bytes alone cannot be
  // recognised as a workbook.
  files::WriteFileAtomic(dir.File("cut.xlsx"), files::ReadFileBytes(kSmall).substr(0, 3000));
  struct Case {
    std::string book;
    int sheet;  // the worksheet read, 0 for none
    std::string error;
  } cases[] = {
      {dir.File("cut.xlsx"), 0, dir.File("cut.xlsx") + " is not a workbook package"},
      {fixtures + "missing_sheet.xlsx", 0,
       "Workbook " + fixtures + "missing_sheet.xlsx has no readable part xl/worksheets/sheet2.xml"},
      {fixtures + "damaged_sheet.xlsx", 1, "Workbook part xl/worksheets/sheet1.xml is damaged: Error parsing element attribute"},
      {fixtures + "bad_string.xlsx", 1, "Workbook part xl/worksheets/sheet1.xml names a missing shared string"},
  };
  for (const Case& c : cases) {
    auto app = CreateExcelApplication();
    try {
      app->Workbooks().Open(c.book);
      // Cases with a sheet number also read a cell, because damage inside a sheet may show only
      // when its content is needed. The expected text may come from either step.
      if (c.sheet != 0) std::string(app->WorkSheets(c.sheet).Cells(4, 1));
      ADD_FAILURE() << "no error for " << c.book;
    } catch (const EOleException& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

}  // namespace
