// The in-process workbook engine that stands in for the spreadsheet automation server.
//
// It offers the calls the program makes of that server and nothing more:
//   auto app = CreateExcelApplication();
//   app->Workbooks().Open(templatePath);
//   app->SetVisible(true);
//   app->WorkSheets(1).Activate();
//   app->ActiveSheet().Cells(1, 2) = "text";
//   std::string s = app->ActiveSheet().Cells(4, 1);
//   app->ActiveWorkbook().SaveAs(resultPath);
//   app->Quit();
// Workbooks are Office Open XML packages. Texts and paths are Windows-1251, as everywhere in
// the core. A written text that reads as a number in the system locale becomes a number cell,
// any other text a string cell; reading gives the cell's value as text (numbers with the
// system's decimal separator), an empty cell the empty text. Saving changes only the sheets
// written to; every other part of the package is kept byte for byte. Every failure raises
// EOleException.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The automation error: a failed call of the workbook engine.
class EOleException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ExcelWorkbook;
class ExcelApplication;
struct ExcelSheetData;
struct ExcelPackageContent;

// One cell of a worksheet: reads as text, takes a text by assignment.
class ExcelCell {
 public:
  ExcelCell(ExcelSheetData& sheet, int row, int column) : sheet_(sheet), row_(row), column_(column) {}
  std::string Text() const;
  operator std::string() const { return Text(); }
  ExcelCell& operator=(std::string_view text);

 private:
  ExcelSheetData& sheet_;
  int row_;
  int column_;
};

class ExcelWorksheet {
 public:
  ExcelWorksheet(ExcelWorkbook& book, int index) : book_(book), index_(index) {}
  // Makes this the active sheet of its workbook and its workbook the active one.
  void Activate();
  // Rows 1..1048576, columns 1..16384; outside them EOleException.
  ExcelCell Cells(int row, int column);
  // The number of the last row that holds a cell element, 0 for an empty sheet.
  int LastUsedRow();
  std::string Name() const;

 private:
  ExcelWorkbook& book_;
  int index_;
};

class ExcelWorkbook {
 public:
  ExcelWorkbook(ExcelApplication& app, std::string path);
  ~ExcelWorkbook();
  ExcelWorkbook(const ExcelWorkbook&) = delete;
  ExcelWorkbook& operator=(const ExcelWorkbook&) = delete;

  // Worksheets by position, 1 = the first tab.
  ExcelWorksheet WorkSheets(int index);
  int WorksheetCount() const;
  ExcelWorksheet ActiveSheet();
  // Writes the workbook under path (the folder must exist); it stays open under that name.
  void SaveAs(std::string_view path);

 private:
  friend class ExcelWorksheet;
  struct Package;
  ExcelApplication& app_;
  std::unique_ptr<Package> package_;
  int activeSheet_ = 1;
};

class ExcelWorkbooks {
 public:
  explicit ExcelWorkbooks(ExcelApplication& app) : app_(app) {}
  // Opens the workbook file and makes it the active workbook.
  ExcelWorkbook& Open(std::string_view path);

 private:
  friend class ExcelApplication;
  ExcelApplication& app_;
  std::vector<std::unique_ptr<ExcelWorkbook>> open_;
};

class ExcelApplication {
 public:
  ExcelApplication() : workbooks_(*this) {}
  ExcelApplication(const ExcelApplication&) = delete;
  ExcelApplication& operator=(const ExcelApplication&) = delete;

  ExcelWorkbooks& Workbooks() { return workbooks_; }
  // While visible, every saved workbook is opened in the desktop's default viewer.
  void SetVisible(bool visible) { visible_ = visible; }
  bool Visible() const { return visible_; }
  // The worksheets of the active workbook.
  ExcelWorksheet WorkSheets(int index) { return ActiveWorkbook().WorkSheets(index); }
  ExcelWorksheet ActiveSheet() { return ActiveWorkbook().ActiveSheet(); }
  ExcelWorkbook& ActiveWorkbook();
  // Closes every workbook without saving; the application takes no further calls.
  void Quit();

 private:
  friend class ExcelWorkbook;
  friend class ExcelWorkbooks;
  friend class ExcelWorksheet;
  ExcelWorkbooks workbooks_;
  ExcelWorkbook* active_ = nullptr;
  std::shared_ptr<const ExcelPackageContent> lastRead_;  // the workbook file read last
  bool visible_ = false;
  bool quit_ = false;
};

std::unique_ptr<ExcelApplication> CreateExcelApplication();
