/*
 * Turns an object's work file into six matrices and writes their values as text into the five
 * sheets of an Excel template. For each object WriteExcelWorkbooks opens the template,
 * LoadTableFileForExcel fills ExcelBlocks and from them ExcelData, and FillExcelWorkbook reads
 * ExcelData back cell by cell. The stages hand data on through globals, so two runs must not
 * overlap. SetExcelUnits and CodeStart have to be set before a run.
 */
#include "services/excel_output_core.h"

#include "model/cell_format.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/locale_info.h"
#include "platform/text.h"

TableSet ExcelBlocks;
std::vector<ExcelMatrix> ExcelData;

std::unique_ptr<ExcelApplication> ExcelApp;
std::string AreaUnit;
std::string UnitsLine;
std::string FileCode;
std::string OutName;
int CodeStart = 1;

namespace {

// Worksheet cells of the object label and of the units (row, column; 0 for none), by sheet.
constexpr int kLabelRow = 1;
constexpr int kLabelColumn = 2;
struct UnitsCell {
  int Row;
  int Column;
};
constexpr UnitsCell kUnitsCells[5] = {{4, 18}, {2, 14}, {4, 9}, {0, 0}, {4, 11}};
constexpr int kFirstMarkerRow = 4;
constexpr int kStockSheet = 2;
// Sheets 1 to 5 show the tables of the same number; type 6 has no sheet of its own and shares
// sheet 2 with the areas.
constexpr int kStockType = 6;

ExcelMatrix WholeRows(int type) {
  const ExcelTableShape shape = TableShapes[type - 1];
  ExcelMatrix m{shape.Rows, shape.Cols, std::vector<std::int32_t>(static_cast<std::size_t>(shape.Rows * shape.Cols))};
  const Block left = ExcelBlocks.Left(type);
  const Block right = ExcelBlocks.Right(type);
  // Cells are stored row by row, in the order ExcelMatrix::At expects. With a left part of 10
  // columns, k = 10 is its last column and k = 11 reads column 1 of the right part.
  for (int r = 1; r <= shape.Rows; ++r)
    for (int k = 1; k <= shape.Cols; ++k)
      m.Cells[static_cast<std::size_t>((r - 1) * shape.Cols + (k - 1))] =
          k <= left.Cols() ? left.At(r, k) : right.At(r, k - left.Cols());
  return m;
}

std::string SheetName(ExcelWorksheet& sheet, int index) { return std::to_string(index) + " (\"" + sheet.Name() + "\")"; }

// The row of the "п/п" marker in column A, from row 4 down to the sheet's last row.
int FindMarkerRow(ExcelWorksheet& sheet, int index) {
  const int lastRow = sheet.LastUsedRow();
  for (int row = kFirstMarkerRow; row <= lastRow; ++row)
    if (text::Trim(sheet.Cells(row, 1).Text()) == "п/п"_w) return row;
  // There is no row number to return for "not found": the callers write the years into the row
  // they get and count the table rows from it.
  throw EOleException("В листе "_w + SheetName(sheet, index) + " шаблона нет строки \"п/п\" в столбце A"_w);
}

// Writes the non-zero values of table `type` into the rows below the marker that have a
// non-blank column A; on the stock sheet each area row's stock values go into the row below.
void FillRows(ExcelWorksheet& sheet, int type, int markerRow, std::uint8_t level) {
  const ExcelMatrix& table = ExcelData[type - 1];
  const int lastRow = sheet.LastUsedRow();
  // Table rows are looked for from the third row below the marker: a marker in row 6 makes row 9
  // the first candidate.
  int sheetRow = markerRow + 3;
  // sheetRow moves on at every pass, row only after a table row was written, so spacer rows in the
  // template use up no data. On the stock sheet the row below each area row needs a blank column
  // A; otherwise the next area row would be written over the stock values.
  for (int row = 1; row <= table.Rows; ++sheetRow) {
    if (sheetRow > lastRow)
      throw EOleException("В листе "_w + SheetName(sheet, type) + " шаблона меньше строк, чем в таблице ("_w +
                          std::to_string(table.Rows) + ")");
    const std::string first = sheet.Cells(sheetRow, 1).Text();
    // Only an empty text or a single blank marks a spacer row; two blanks would count as a table
    // row.
    if (first.empty() || first == " ") continue;
    for (int j = 1; j <= table.Cols; ++j) {
      // Table column 1 goes to sheet column 3. A zero is not written, so the cell keeps what the
      // template holds there.
      if (const std::int32_t v = table.At(row, j); v != 0)
        sheet.Cells(sheetRow, j + 2) = FormatExcelValue(level, type, row, v);
      if (type != kStockSheet) continue;
      // Uses the row and column of the area table, and At does not check its range, so table 6
      // must be at least as large as table 2.
      if (const std::int32_t w = ExcelData[kStockType - 1].At(row, j); w != 0)
        sheet.Cells(sheetRow + 1, j + 2) = FormatScaled(level == 1 ? 1 : 2, w);
    }
    ++row;
  }
}

// A line that starts with '1' loses its first 8 characters, the part ExcelFileCode draws on; other
// lines are used whole. The min keeps substr from throwing on a line shorter than 8, which gives
// an empty label.
std::string ObjectLabel(const std::string& objectLine) {
  return !objectLine.empty() && objectLine[0] == '1' ? objectLine.substr(std::min<std::size_t>(8, objectLine.size()), 99)
                                                     : objectLine;
}

}  // namespace

void ClearExcelBuffers() { ExcelBlocks.Clear(); }

std::int32_t LoadTableFileForExcel(const std::string& path) {
  ClearExcelBuffers();
  // Emptied before the file is looked for, so a missing file cannot leave the previous object's
  // tables behind. The push_back calls below also need an empty vector for type - 1 to be the
  // right index.
  ExcelData.clear();
  if (!files::FileExists(path)) return ExcelNoSourceFile;
  FillFromWorkFileBytes(ExcelBlocks, files::ReadFileBytes(path));
  for (int type = 1; type <= TableTypeCount; ++type) ExcelData.push_back(WholeRows(type));
  return 0;
}

std::string FormatScaled(std::uint8_t mode, std::int32_t value) {
  if (value != 0) return FormatDiscrepancy(value, mode);
  // The discrepancy text shows a zero as a blank; here it is the number 0.
  const std::string zero = std::string("0") + DecimalSeparator();
  switch (mode) {
    case 0: return "0";
    case 1: return zero + "0";
    case 2: return zero + "00";
    default: return "";
  }
}

std::string FormatExcelValue(std::uint8_t level, std::int32_t tableType, std::int32_t row, std::int32_t value) {
  const bool areaTable = tableType == 1 || tableType == 2 || tableType == 3 || tableType == 5;
  std::uint8_t mode = 0;
  if (level == 2 && areaTable) mode = 1;
  if ((level == 1 || level == 2) && tableType == 4) {
    if (row == 1 || row == 2) mode = level == 1 ? 1 : 2;
    if (row == 3 || row == 4) mode = 2;
    if (row == 9) mode = 1;
  }
  return FormatScaled(mode, value);
}

void ResetExcelOutputForTesting() {
  ClearExcelBuffers();
  ExcelData.clear();
  ExcelApp.reset();
  AreaUnit.clear();
  UnitsLine.clear();
  FileCode.clear();
  OutName.clear();
  CodeStart = 1;
}

// The units have to match the scales chosen in FormatExcelValue and FillRows; change them
// together. Any level other than 1 gets the larger units.
void SetExcelUnits(std::uint8_t level) {
  AreaUnit = level == 1 ? "га"_w : "тыс.га"_w;
  UnitsLine = level == 1 ? "площадь в га/запас в тыс.м3"_w : "площадь в тыс.га/запас в млн м3"_w;
}

// For a line starting "12345678", codeStart 1 gives "12345678" and codeStart 3 gives "345678". A
// line too short to reach codeStart gives an empty code.
std::string ExcelFileCode(const std::string& objectLine, int codeStart) {
  const std::size_t start = static_cast<std::size_t>(codeStart - 1);
  return start < std::min<std::size_t>(8, objectLine.size()) ? objectLine.substr(start, 8 - start) : std::string();
}

std::string ExcelTemplatePath(const std::string& startDir) { return files::JoinPath(startDir, "zap2012.xlsx"); }

std::string ExcelSourcePath(const std::string& startDir, const std::string& fileCode, const std::string& workFileExt) {
  return WorkFilePath(files::JoinPath(startDir, "REZ"), fileCode, workFileExt);
}

std::string ExcelResultPath(const std::string& startDir, const std::string& fileCode, const std::string& year2) {
  CheckFileCode(fileCode);
  return files::JoinPath(files::JoinPath(startDir, "TXT"), fileCode + "_" + year2 + ".xlsx");
}

bool ExcelSourceExists(const std::string& startDir, const std::string& objectLine, int codeStart,
                       const std::string& workFileExt) {
  const std::string code = ExcelFileCode(objectLine, codeStart);
  // The code is tested first, so an unusable one is not built into a path.
  return IsSafeFileCode(code) && files::FileExists(ExcelSourcePath(startDir, code, workFileExt));
}

// ExcelData must hold all six tables, so this may run only after LoadTableFileForExcel has
// returned 0; FillRows indexes it unchecked.
void FillExcelWorkbook(ExcelApplication& app, const std::string& objectLine, const ExcelRunSettings& run) {
  for (int s = 1; s <= 5; ++s) {
    // ActiveSheet below returns whichever sheet is active, so sheet s has to be activated first.
    app.WorkSheets(s).Activate();
    ExcelWorksheet sheet = app.ActiveSheet();
    sheet.Cells(kLabelRow, kLabelColumn) = ObjectLabel(objectLine);
    const UnitsCell units = kUnitsCells[s - 1];
    if (units.Row != 0) sheet.Cells(units.Row, units.Column) = s == kStockSheet ? UnitsLine : AreaUnit;
    const int markerRow = FindMarkerRow(sheet, s);
    sheet.Cells(markerRow, 3) = run.Year1;
    sheet.Cells(markerRow, 4) = run.Year2;
    FillRows(sheet, s, markerRow, run.Level);
  }
}

// An exception from one object ends the loop; the workbooks saved before it remain.
void WriteExcelWorkbooks(ExcelApplication& app, const std::vector<std::string>& objectLines,
                         const ExcelRunSettings& run, const std::function<void(const std::string&)>& beforeSave) {
  for (const std::string& line : objectLines) {
    app.Workbooks().Open(ExcelTemplatePath(run.StartDir));
    FileCode = ExcelFileCode(line, CodeStart);
    if (LoadTableFileForExcel(ExcelSourcePath(run.StartDir, FileCode, run.WorkFileExt)) == ExcelNoSourceFile) continue;
    if (run.ShowExcel) app.SetVisible(true);
    FillExcelWorkbook(app, line, run);
    OutName = FileCode + "_" + run.Year2;
    const std::string result = ExcelResultPath(run.StartDir, FileCode, run.Year2);
    beforeSave(result);
    app.ActiveWorkbook().SaveAs(result);
  }
}
