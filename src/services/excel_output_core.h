// The workbook output without its window: the Excel reader (an object's work file read into
// buffers of its own, so the tables on screen are neither used nor changed), the texts of
// the written values, and the filling of the template's five worksheets. Qt-free.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/table_store.h"
#include "platform/workbook.h"

struct ExcelTableShape {
  int Rows;
  int Cols;  // the left and the right part together, columns 1 to L + R
};

// (rows, columns) of table types 1 to 6; index type - 1.
inline constexpr std::array<ExcelTableShape, TableTypeCount> TableShapes = [] {
  std::array<ExcelTableShape, TableTypeCount> shapes{};
  for (int type = 1; type <= TableTypeCount; ++type) shapes[type - 1] = {RowCount(type), TotalCols(type)};
  return shapes;
}();

// One whole table row by row: cell (r, k) is left column k for k <= L, right column k - L
// otherwise; rows and columns from 1.
struct ExcelMatrix {
  int Rows = 0;
  int Cols = 0;
  std::vector<std::int32_t> Cells;
  std::int32_t At(int row, int col) const { return Cells[static_cast<std::size_t>((row - 1) * Cols + (col - 1))]; }
};

// The Excel reader's buffers: the eleven work-file blocks, and the six tables made of them
// (index type - 1; empty until a work file was read).
extern TableSet ExcelBlocks;
extern std::vector<ExcelMatrix> ExcelData;

// Result of LoadTableFileForExcel when the work file does not exist.
inline constexpr std::int32_t ExcelNoSourceFile = 1001;

void ClearExcelBuffers();
// Reads the work file at path into ExcelBlocks and ExcelData: 0, or ExcelNoSourceFile when
// there is no such file. A short file leaves the rest zero.
std::int32_t LoadTableFileForExcel(const std::string& path);

// mode 0 the integer; 1 value / 10 with one decimal; 2 value / 100 with two; the system's
// decimal separator, at most 9 significant digits; any other mode the empty text.
std::string FormatScaled(std::uint8_t mode, std::int32_t value);
// The text of one cell value by level, table type and (for type 4) row.
std::string FormatExcelValue(std::uint8_t level, std::int32_t tableType, std::int32_t row, std::int32_t value);

// Globals of the output: the workbook application of a run (empty between runs), the unit
// texts of the run, the code part of the current object's file names, the result name, and
// the character of the object code at which FileCode begins (1 work files, 3 saved versions).
extern std::unique_ptr<ExcelApplication> ExcelApp;
extern std::string AreaUnit;
extern std::string UnitsLine;
extern std::string FileCode;
extern std::string OutName;
extern int CodeStart;
// Tests only: the globals as at program start.
void ResetExcelOutputForTesting();

// AreaUnit and UnitsLine for a level (1 forestry, 2 subject).
void SetExcelUnits(std::uint8_t level);

// Characters CodeStart to 8 of an object line.
std::string ExcelFileCode(const std::string& objectLine, int codeStart);
// The template, the source work file and the result workbook of a file code.
std::string ExcelTemplatePath(const std::string& startDir);
std::string ExcelSourcePath(const std::string& startDir, const std::string& fileCode, const std::string& workFileExt);
std::string ExcelResultPath(const std::string& startDir, const std::string& fileCode, const std::string& year2);
// Whether the source of an object line exists; false for a code that cannot name a file.
bool ExcelSourceExists(const std::string& startDir, const std::string& objectLine, int codeStart,
                       const std::string& workFileExt);

// What a run needs besides the object lines.
struct ExcelRunSettings {
  std::string StartDir;
  std::uint8_t Level = 1;
  std::string WorkFileExt;
  std::string Year1;
  std::string Year2;
  bool ShowExcel = false;
};

// Writes ExcelData into worksheets 1 to 5 of the active workbook: the object label, the
// units, the years, and every non-zero value. A worksheet without the "п/п" marker in
// column A from row 4 down, or with fewer rows than its table below it, raises EOleException.
void FillExcelWorkbook(ExcelApplication& app, const std::string& objectLine, const ExcelRunSettings& run);

// Steps 4 to 8 of a run for each line: opens the template, reads the object's source (an
// object without one is passed over), fills and saves TXT/<code>_<year>.xlsx. beforeSave
// gets each result path before its workbook is saved.
void WriteExcelWorkbooks(ExcelApplication& app, const std::vector<std::string>& objectLines,
                         const ExcelRunSettings& run, const std::function<void(const std::string&)>& beforeSave);
