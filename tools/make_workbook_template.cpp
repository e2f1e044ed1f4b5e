// Writes the workbook template "zap2012.xlsx": five worksheets, one printable form per
// dynamics table in table order, into which the workbook output writes an object's tables.
//
// Each form: B1 the object (written by the output), row 2 the title, row 4 the units cell,
// rows 5 to 8 the column headings (row 6 carries the "п/п" marker in column A and the two
// years in C and D, row 7 "года" under them, row 8 the column numbers), then one row per
// table row with its code in A and its name in B. Worksheet 2 has a stock row with an empty
// column A under each area row. A4 landscape, one page wide.
//
// Usage: make_workbook_template OUTPUT.xlsx
#include <xlsxwriter.h>

#include <cstdio>
#include <string>

#include "model/table_types.h"
#include "platform/text.h"

namespace {

// Rows of the form, counted from 0 as the writer counts them.
constexpr int kLabelRow = 0;
constexpr int kTitleRow = 1;
constexpr int kUnitsRow = 3;
constexpr int kHeadingRow1 = 4;
constexpr int kMarkerRow = 5;
constexpr int kYearsUnitRow = 6;
constexpr int kNumbersRow = 7;
constexpr int kFirstDataRow = 8;

// Column (from 0) of the units cell of worksheets 1 to 5; -1 for none. Worksheet 2 has its
// units line in row 2 instead.
constexpr int kUnitsColumn[TabCount] = {17, -1, 8, -1, 10};
constexpr int kStockUnitsColumn = 13;

struct Formats {
  lxw_format* label;
  lxw_format* title;
  lxw_format* units;
  lxw_format* headingTop;
  lxw_format* headingMiddle;
  lxw_format* headingBottom;
  lxw_format* numbers;
  lxw_format* code;
  lxw_format* name;
  lxw_format* stockName;
  lxw_format* data;
  lxw_format* oneDecimal;
  lxw_format* twoDecimals;
};

lxw_format* NewFormat(lxw_workbook* book, bool bold = false) {
  lxw_format* f = workbook_add_format(book);
  format_set_font_name(f, "Arial");
  format_set_font_size(f, 8);
  if (bold) format_set_bold(f);
  format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
  return f;
}

lxw_format* Boxed(lxw_format* f) {
  format_set_border(f, LXW_BORDER_THIN);
  return f;
}

// A heading cell: framed at the sides, and on top or below when it starts or ends the block.
lxw_format* HeadingFormat(lxw_workbook* book, bool top, bool bottom) {
  lxw_format* f = NewFormat(book);
  format_set_align(f, LXW_ALIGN_CENTER);
  format_set_left(f, LXW_BORDER_THIN);
  format_set_right(f, LXW_BORDER_THIN);
  if (top) format_set_top(f, LXW_BORDER_THIN);
  if (bottom) format_set_bottom(f, LXW_BORDER_THIN);
  return f;
}

Formats MakeFormats(lxw_workbook* book) {
  Formats f{};
  f.label = NewFormat(book, true);
  format_set_font_size(f.label, 10);
  f.title = NewFormat(book, true);
  format_set_font_size(f.title, 10);
  format_set_align(f.title, LXW_ALIGN_CENTER);
  f.units = NewFormat(book);
  format_set_italic(f.units);
  format_set_align(f.units, LXW_ALIGN_RIGHT);
  f.headingTop = HeadingFormat(book, true, false);
  f.headingMiddle = HeadingFormat(book, false, false);
  f.headingBottom = HeadingFormat(book, false, true);
  f.numbers = Boxed(NewFormat(book, true));
  format_set_align(f.numbers, LXW_ALIGN_CENTER);
  f.code = Boxed(NewFormat(book));
  f.name = Boxed(NewFormat(book));
  f.stockName = Boxed(NewFormat(book));
  format_set_italic(f.stockName);
  format_set_indent(f.stockName, 1);
  f.data = Boxed(NewFormat(book));
  f.oneDecimal = Boxed(NewFormat(book));
  format_set_num_format(f.oneDecimal, "0.0");
  f.twoDecimals = Boxed(NewFormat(book));
  format_set_num_format(f.twoDecimals, "0.00");
  return f;
}

std::string Utf8(const std::string& cp1251) { return text::Cp1251ToUtf8(text::Trim(cp1251)); }

// Writes a text, or a framed empty cell when the text is blank.
void Put(lxw_worksheet* sheet, int row, int col, const std::string& cp1251, lxw_format* format) {
  const std::string value = Utf8(cp1251);
  if (value.empty())
    worksheet_write_blank(sheet, row, col, format);
  else
    worksheet_write_string(sheet, row, col, value.c_str(), format);
}

void WriteHeadings(lxw_worksheet* sheet, int tab, const Formats& f) {
  const std::vector<ColumnHeading>& headings = ColumnHeadings[tab - 1];
  for (int col = 0; col < static_cast<int>(headings.size()); ++col) {
    std::string line2 = headings[col].Line2;
    if (col == 2 || col == 3) line2.clear();  // the years, written by the output
    // The grid's hint to click between area and stock means nothing on paper.
    if (tab == 2 && col == 1) line2 = "площ./запас"_w;
    Put(sheet, kHeadingRow1, col, headings[col].Line1, f.headingTop);
    Put(sheet, kMarkerRow, col, line2, f.headingMiddle);
    Put(sheet, kYearsUnitRow, col, col == 2 || col == 3 ? "года"_w : "", f.headingBottom);
    Put(sheet, kNumbersRow, col, col >= 2 ? std::to_string(col - 1) : "", f.numbers);
  }
}

// The format of the value cells of a table row: table 4 shows hundredths in rows 3 and 4
// and tenths in row 9 at both levels; every other row takes what is written.
lxw_format* ValueFormat(int tab, int tableRow, const Formats& f) {
  if (tab == 4 && (tableRow == 3 || tableRow == 4)) return f.twoDecimals;
  if (tab == 4 && tableRow == 9) return f.oneDecimal;
  return f.data;
}

// The table rows from kFirstDataRow on; the last sheet row used.
int WriteRows(lxw_worksheet* sheet, int tab, int lastCol, const Formats& f) {
  int row = kFirstDataRow;
  int tableRow = 0;
  for (const RowHeading& heading : RowHeadings[tab - 1]) {
    ++tableRow;
    Put(sheet, row, 0, heading.Code, f.code);
    Put(sheet, row, 1, heading.Name, f.name);
    for (int col = 2; col <= lastCol; ++col) worksheet_write_blank(sheet, row, col, ValueFormat(tab, tableRow, f));
    ++row;
    if (tab != 2) continue;
    Put(sheet, row, 0, "", f.code);
    Put(sheet, row, 1, "запас"_w, f.stockName);
    for (int col = 2; col <= lastCol; ++col) worksheet_write_blank(sheet, row, col, f.data);
    ++row;
  }
  return row - 1;
}

void SetUpPage(lxw_worksheet* sheet, int lastRow, int lastCol) {
  worksheet_set_landscape(sheet);
  worksheet_set_paper(sheet, 9);  // A4
  worksheet_set_margins(sheet, 0.4, 0.4, 0.5, 0.5);
  worksheet_fit_to_pages(sheet, 1, 0);
  worksheet_center_horizontally(sheet);
  worksheet_repeat_rows(sheet, kHeadingRow1, kNumbersRow);
  worksheet_print_area(sheet, 0, 0, lastRow, lastCol);
  worksheet_set_footer(sheet, "&C&8&P / &N");
}

void WriteForm(lxw_workbook* book, int tab, const Formats& f) {
  // A name that references must quote (for the print titles and area): with a blank.
  const std::string name = Utf8("Таблица 0"_w) + std::to_string(tab);
  lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
  const int lastCol = 1 + TotalCols(tab);
  worksheet_set_column(sheet, 0, 0, 7, nullptr);
  worksheet_set_column(sheet, 1, 1, 30, nullptr);
  worksheet_set_column(sheet, 2, lastCol, 9, nullptr);

  worksheet_write_blank(sheet, kLabelRow, 1, f.label);
  const int titleLastCol = tab == 2 ? kStockUnitsColumn - 1 : lastCol;
  worksheet_merge_range(sheet, kTitleRow, 0, kTitleRow, titleLastCol, Utf8(TableTitles[tab - 1]).c_str(), f.title);
  if (tab == 2) worksheet_merge_range(sheet, kTitleRow, kStockUnitsColumn, kTitleRow, lastCol, "", f.units);
  const int unitsCol = kUnitsColumn[tab - 1];
  if (unitsCol == lastCol) worksheet_write_blank(sheet, kUnitsRow, unitsCol, f.units);
  if (unitsCol >= 0 && unitsCol < lastCol) worksheet_merge_range(sheet, kUnitsRow, unitsCol, kUnitsRow, lastCol, "", f.units);

  WriteHeadings(sheet, tab, f);
  const int lastRow = WriteRows(sheet, tab, lastCol, f);
  SetUpPage(sheet, lastRow, lastCol);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.xlsx\n", argv[0]);
    return 2;
  }
  lxw_workbook* book = workbook_new(argv[1]);
  if (book == nullptr) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  const Formats formats = MakeFormats(book);
  for (int tab = 1; tab <= TabCount; ++tab) WriteForm(book, tab, formats);
  const lxw_error error = workbook_close(book);
  if (error != LXW_NO_ERROR) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[1], lxw_strerror(error));
    return 1;
  }
  return 0;
}
