/*
 * Turns the window's state into grid texts, typed-value texts, selector lines, messages and
 * positions, working on plain values that the form passes in and applies. The tab, the stock view
 * and the level together choose the table type, and the type and level then choose decimals and
 * formatting. Cell values come from the working set through GetCell, and the object lists from the
 * global Settings, so results follow whatever is loaded at the time of the call. The agreement
 * check reuses the same functions to rebuild what the window should show and compares it with what
 * it does show.
 */
#include "ui/main_window_rules.h"

#include <algorithm>
#include <cstdio>

#include "model/cell_format.h"
#include "model/table_store.h"
#include "model/table_types.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"

// ---- Grid ----

const TabGeometry& GeometryOfTab(int tab) { return GridGeometry[std::clamp(tab, 1, 5) - 1]; }

// Outside tab 2 the tab number is itself the table type and stock mode has no effect, so the mode
// may stay 1 while another tab is shown.
int ShownTableType(int tab, std::uint8_t stockMode) { return tab == 2 && stockMode == 1 ? 6 : tab; }

std::uint8_t AreaDecimalsMode(int level) { return level == 1 ? 0 : 1; }
std::uint8_t StockDecimalsMode(int level) { return level == 1 ? 1 : 2; }

// The result is the number of decimals: in stock view at level 2, tab 2 gives 2 while tab 3 still
// gives 1.
std::uint8_t ShownDecimalsMode(int tab, std::uint8_t stockMode, int level) {
  return ShownTableType(tab, stockMode) == 6 ? StockDecimalsMode(level) : AreaDecimalsMode(level);
}

std::uint8_t GridSignCode(int tab, int gridRow, int gridCol) {
  if (tab == 4) return 0;
  // Table rows and columns count from 1, so the first data cell, grid row 3 and column 2, asks for
  // row 1, column 1. The tab is passed, not the shown type.
  return SignTable(tab, gridRow - 2, gridCol - 1);
}

// UnitCaptions is read as area then stock for level 1 (0 and 1), then area then stock for other
// levels (2 and 3).
const std::string& AreaCaption(int level) { return UnitCaptions[level == 1 ? 0 : 2]; }
const std::string& StockCaption(int level) { return UnitCaptions[level == 1 ? 1 : 3]; }

namespace {

// Only tab 2 takes the caption from the request, because its units change with the stock view; tab
// 4 leaves the cell blank.
std::string UnitsCellText(const GridTextsRequest& request) {
  switch (request.Tab) {
    case 2: return request.UnitCaption;
    case 4: return "";
    default: return AreaCaption(request.Level);
  }
}

}  // namespace

Matrix1 GridTexts(const GridTextsRequest& request) {
  const TabGeometry& geometry = GeometryOfTab(request.Tab);
  Matrix1 cells(geometry.Rows, std::vector<std::string>(geometry.Cols));
  // The tab must be 1 to 5 here: the heading tables are indexed by it directly, without the
  // clamping of GeometryOfTab.
  const std::vector<ColumnHeading>& headings = ColumnHeadings[request.Tab - 1];
  // Both bounds are needed: a short heading list leaves the remaining columns blank, and a long
  // one is cut at the grid's edge.
  for (int c = 0; c < geometry.Cols && c < static_cast<int>(headings.size()); ++c) {
    cells[0][c] = headings[c].Line1;
    cells[1][c] = headings[c].Line2;
  }
  // Data columns are numbered from 1 after the fixed ones: on tab 1, with 18 columns and 2 fixed,
  // column 2 shows "1" and column 17 shows "16".
  for (int c = geometry.FixedCols; c < geometry.Cols; ++c)
    cells[2][c] = std::to_string(c - geometry.FixedCols + 1);
  cells[2][1] = UnitsCellText(request);
  const std::vector<RowHeading>& rows = RowHeadings[request.Tab - 1];
  // The 3 is the FixedRows of every tab, so each tab needs at least Rows - 3 row headings; tab 1
  // has 16 rows and needs 13.
  for (int r = geometry.FixedRows; r < geometry.Rows; ++r) {
    cells[r][0] = rows[r - 3].Code;
    cells[r][1] = rows[r - 3].Name;
  }
  // These replace the second heading line of columns 2 and 3, so they must come after the loop
  // that fills the headings.
  cells[1][2] = request.YearCaption1;
  cells[1][3] = request.YearCaption2;
  // Data cell (1, 1) lands at grid row 3, column 2. Tab 2 has 31 rows and 17 columns, so it reads
  // 28 by 15 values, of type 6 instead of 2 in stock view.
  const int type = ShownTableType(request.Tab, request.StockMode);
  for (int j = 1; j <= geometry.Rows - 3; ++j)
    for (int k = 1; k <= geometry.Cols - 2; ++k)
      cells[j + 2][k + 1] = text::Trim(FormatCell(type, request.Level, j, GetCell(type, j, k)));
  return cells;
}

std::string GridColumnHint(int gridCol, const CntrlRecord& settings) {
  // Level 2 has a fixed subfolder; at a level other than 1 and 2 the hint ends with the path
  // delimiter.
  const std::string subfolder = settings.Level == 1   ? settings.SubjectFolder
                                : settings.Level == 2 ? "9999"
                                                      : "";
  if (gridCol == 2) return settings.BaseDir1 + PathDelim + subfolder;
  if (gridCol == 3) return settings.BaseDir2 + PathDelim + subfolder;
  return "";
}

// ---- Cell entry ----

std::string FixDecimals(const std::string& x, int n, std::size_t p) {
  if (p == 0) return x + (n == 1 ? ".0" : ".00");
  // The count of characters after the point: "12.5" has p = 3 and size 4, so d = 1. p must not
  // exceed the size, or the unsigned subtraction wraps.
  const std::size_t d = x.size() - p;
  if (d == 0) return x + (n == 1 ? "0" : "00");
  if (d == 1) return n == 1 ? x : x + "0";
  if (n == 2 && (d == 2 || d >= 100)) return x;
  // Keeps the point and n digits: "12.3456" with p = 3 and n = 2 keeps 5 characters, "12.34".
  return x.substr(0, p + n);
}

namespace {

// Digits in order and the first separator as the point; everything else dropped.
std::string DigitsAndPoint(std::string_view typed) {
  std::string number;
  bool point = false;
  for (const char ch : typed) {
    if (ch >= '0' && ch <= '9') {
      // Digits on both sides of a dropped character join up: "1 234,5.6" becomes "1234.56".
      number += ch;
    } else if ((ch == ',' || ch == '.') && !point) {
      number += '.';
      point = true;
    }
  }
  // A leading separator gets a zero, so ",5" becomes "0.5"; a text without digits or separators
  // stays empty.
  if (!number.empty() && number[0] == '.') number.insert(0, "0");
  return number;
}

}  // namespace

std::string NormalisedCellText(std::string_view typed, int decimalsMode, std::uint8_t signCode) {
  std::string number = DigitsAndPoint(typed);
  const std::size_t point = number.find('.');
  // FixDecimals counts the point from 1, which leaves 0 free to mean that there is none.
  const std::size_t p = point == std::string::npos ? 0 : point + 1;
  if (decimalsMode == 0 && p != 0) number.resize(p);
  if (decimalsMode == 1 || decimalsMode == 2) number = FixDecimals(number, decimalsMode, p);
  // The minus is looked for in the typed text because DigitsAndPoint has dropped it, and it is put
  // back last because it would shift the point's position. "-3,456" with mode 2 and scEither gives
  // "-3.45"; scNegative signs even without a typed minus, and other codes discard it.
  const bool typedMinus = !typed.empty() && typed[0] == '-';
  if ((signCode == scEither && typedMinus) || signCode == scNegative) number.insert(0, "-");
  return number;
}

// ---- Objects ----

namespace {

// A third-list organisation whose code has "0" as both its 5th and 6th character is no object.
bool ListsThirdOrg(const std::string& code) {
  // A code shorter than 6 characters stays listed; the size test also guards the two index reads.
  return !(code.size() >= 6 && code[4] == '0' && code[5] == '0');
}

std::vector<std::string> SubjectLines() {
  std::vector<std::string> lines;
  // Subjects come before third-list organisations, and the kept subject position counts lines of
  // this joined, filtered list, so it is not an index into either source list.
  for (const Oblrec& item : Settings.SubjectList) lines.push_back(SelectorLine(item.Code, item.Name));
  for (const Oblrec& item : Settings.ThirdOrgList)
    if (ListsThirdOrg(item.Code)) lines.push_back(SelectorLine(item.Code, item.Name));
  return lines;
}

bool WithinList(int index, int count) { return index >= 0 && index < count; }

}  // namespace

int LastLineOfObject(const std::vector<std::string>& lines, const std::string& objectCode) {
  // An empty code would match the start of every line, hence its test in the loop condition. The
  // match is by prefix, so a code that begins a longer one also finds the longer one's line.
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0 && !objectCode.empty(); --i)
    if (lines[i].compare(0, objectCode.size(), objectCode) == 0) return i;
  return -1;
}

ObjectListing ObjectListOf(int level, int subjectIndex, const std::string& objectCode) {
  ObjectListing listing;
  // The given position is returned unless a level 2 match replaces it, so FillObjectList can store
  // the result back at either level.
  listing.SubjectIndex = subjectIndex;
  if (level == 1) AddForestryLines(listing.Lines);
  if (level == 2) listing.Lines = SubjectLines();
  listing.Selected = LastLineOfObject(listing.Lines, objectCode);
  if (level == 2 && listing.Selected >= 0) listing.SubjectIndex = listing.Selected;
  return listing;
}

int KeptObjectLine(int level, int count, int forestryIndex, int subjectIndex) {
  if (level == 1) return WithinList(forestryIndex, count) ? forestryIndex : -1;
  if (level != 2 || count == 0) return -1;
  return WithinList(subjectIndex, count) ? subjectIndex : 0;
}

std::string UnsavedChangesQuestion(const std::string& objectName, const std::string& path) {
  return "Лесничество "_w + objectName + "    Данные редактировались!!!"_w +
         "Записать изменения в рабочий файл? "_w + path;
}

std::string NoWorkFileMessage(const std::string& path) {
  return path + " Данных нет. Следует произвести выборку из БД ГЛР"_w;
}

std::string ShortWorkFileMessage(const std::string& path) {
  return ShortWorkFileText(path) + ". Следует произвести выборку из БД ГЛР"_w;
}

// ---- Exit ----

std::string ExitStepErrorText(const std::string& errorText, const std::string& file) {
  return errorText + "\n" + file;
}

std::string EndWithoutSavingQuestion() {
  return "Сохранение при выходе не выполнено. Завершить работу программы без остальных шагов сохранения?"_w;
}

// ---- Status bar ----

StatusSwitch StatusSwitchAt(int x) {
  // The ranges are inclusive and adjoin: 250 works the level switch and 251 the reconciliation.
  // Left of 151 and right of 443 nothing is switched.
  if (x >= 151 && x <= 250) return StatusSwitch::Level;
  if (x >= 251 && x <= 332) return StatusSwitch::Reconcile;
  if (x >= 333 && x <= 443) return StatusSwitch::Check;
  return StatusSwitch::None;
}

// ---- Tool windows ----

ScreenBox ToolWindowPlace(const ScreenBox& cells, int rowTop, int rowBottom, int width, int height,
                          GridCorner corner) {
  const int left = corner == GridCorner::Left ? cells.Left : cells.Left + cells.Width - width;
  const int bottomBand = cells.Top + cells.Height - height;
  // With cells from 100 to 500 and a window 120 high, the bottom band starts at 380: a row at 390
  // to 410 sends the window to the top, while one ending exactly at 380 does not. The last test
  // ignores rows that start below the cells.
  const bool rowUnder = rowTop < rowBottom && rowBottom > bottomBand && rowTop < cells.Top + cells.Height;
  return {left, rowUnder ? cells.Top : bottomBand, width, height};
}

// ---- Agreement ----

namespace {

bool NamesLevel(const std::string& panel, int level) {
  if (level == 1) return panel == "Уровень - лесничеств"_w || panel == "Уровень - лесничество"_w;
  return panel == "Уровень - Обл."_w || panel == "Уровень - область"_w || panel == "Уровень - ОБЛ."_w;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string BrokenLevel(const WindowAgreement& s) {
  // The level is checked first, since NamesLevel and the marks below treat any level other than 1
  // as level 2 or as neither.
  if (s.Level != 1 && s.Level != 2) return "level: the window stands at level " + std::to_string(s.Level);
  if (s.SettingsLevel != s.Level || s.ModelLevel != s.Level)
    return "level: window " + std::to_string(s.Level) + ", settings " + std::to_string(s.SettingsLevel) +
           ", model " + std::to_string(s.ModelLevel);
  if (!NamesLevel(s.LevelPanel, s.Level))
    return "level: the panel says " + Quoted(s.LevelPanel) + " at level " + std::to_string(s.Level);
  // Exactly one mark must be set; both or none breaks the clause too.
  if (s.RegionMarked != (s.Level == 2) || s.ForestryMarked != (s.Level == 1))
    return "level: the popup marks another level than " + std::to_string(s.Level);
  return "";
}

std::string BrokenObject(const WindowAgreement& s) {
  // The list is rebuilt from the global Settings, not from the state. Its subject position is not
  // used here, so 0 will do.
  const ObjectListing listing = ObjectListOf(s.Level, 0, s.ObjectCode);
  if (!s.ObjectCode.empty() && listing.Selected < 0)
    return "object: " + s.ObjectCode + " is not an object of level " + std::to_string(s.Level);
  if (s.SelectorLines != listing.Lines) return "selector: it does not list the objects of level " + std::to_string(s.Level);
  if (s.SelectorIndex != listing.Selected) {
    // The index may lie outside the lines, so it is checked before the line is quoted.
    const std::string shown = s.SelectorIndex >= 0 && s.SelectorIndex < static_cast<int>(s.SelectorLines.size())
                                  ? Quoted(s.SelectorLines[s.SelectorIndex])
                                  : std::string("no line");
    return "selector: it names " + shown + " while the current object is " +
           (s.ObjectCode.empty() ? std::string("none") : s.ObjectCode);
  }
  return "";
}

std::string BrokenScale(const WindowAgreement& s) {
  const std::uint8_t decimals = ShownDecimalsMode(s.Tab, s.StockMode, s.Level);
  if (s.DecimalsMode != decimals)
    return "scale: a typed value takes " + std::to_string(s.DecimalsMode) + " decimals, the shown table " +
           std::to_string(decimals);
  // The caption follows stock mode alone, whatever the tab, whereas the decimals above also depend
  // on the tab.
  const std::string& units = s.StockMode == 1 ? StockCaption(s.Level) : AreaCaption(s.Level);
  if (s.UnitCaption != units) return "scale: the caption " + Quoted(s.UnitCaption) + " at level " + std::to_string(s.Level);
  const Matrix1 expected = GridTexts({s.Tab, s.StockMode, s.Level, s.UnitCaption, s.YearCaption1, s.YearCaption2});
  for (std::size_t r = 0; r < expected.size(); ++r)
    for (std::size_t c = 0; c < expected[r].size(); ++c) {
      // A cell the grid lacks counts as empty, so it breaks agreement only where a text is
      // expected. Cells beyond the expected size are not compared.
      const bool shown = r < s.GridCells.size() && c < s.GridCells[r].size();
      const std::string cell = shown ? s.GridCells[r][c] : std::string();
      if (cell != expected[r][c])
        return "grid: cell " + std::to_string(c) + "," + std::to_string(r) + " of tab " + std::to_string(s.Tab) +
               " shows " + Quoted(cell) + " for " + Quoted(expected[r][c]);
    }
  return "";
}

}  // namespace

std::string BrokenAgreement(const WindowAgreement& state) {
  // All four checks run before the loop starts, so each must cope with a state that an earlier one
  // rejects; their order only decides which breach is reported. The last reads the global
  // Settings.
  for (const std::string& broken :
       {BrokenLevel(state), BrokenObject(state), BrokenScale(state), BrokenSettingsPairing(Settings)})
    if (!broken.empty()) return broken;
  return "";
}

std::string BrokenSettingsPairing(const CntrlRecord& record) {
  // Without subjects there is nothing to pair with, so the clause holds whatever forestries are
  // listed; this also makes front() below valid.
  if (record.SubjectList.empty()) return "";
  const auto ofListedSubject = [&](const LSHrec& forestry) {
    for (const Oblrec& subject : record.SubjectList)
      if (forestry.Code.compare(0, 4, subject.Code, 0, 4) == 0) return true;
    return false;
  };
  for (const LSHrec& forestry : record.ForestryList)
    if (!ofListedSubject(forestry))
      return "settings: forestry " + forestry.Code + " listed with subject " + record.SubjectList.front().Code;
  return "";
}

// ---- Column widths ----

std::vector<std::int32_t> DefaultColWidths(int tab, int defaultColWidth) {
  const TabGeometry& geometry = GeometryOfTab(tab);
  std::vector<std::int32_t> widths(geometry.Cols, defaultColWidth);
  widths[0] = geometry.Width0;
  widths[1] = geometry.Width1;
  return widths;
}

void ReadColWidths(std::string_view path, ColWidthSet& widths) {
  TextReader reader = TextReader::Open(path);
  for (std::vector<std::int32_t>& tabWidths : widths) {
    for (std::int32_t& width : tabWidths) {
      // Tested before each number, so a short file keeps the widths already in the arrays. Values
      // are stored as they are read: if a later token raises, the earlier ones have already
      // changed.
      if (reader.SeekEof()) return;
      width = static_cast<std::int32_t>(reader.ReadInteger());
    }
    // Surplus numbers on the line are dropped here, so they do not shift into the next tab's
    // widths.
    reader.SkipLine();
  }
}

void WriteColWidths(std::string_view path, const ColWidthSet& widths) {
  TextWriter writer;
  for (const std::vector<std::int32_t>& tabWidths : widths) {
    std::string line;
    for (const std::int32_t width : tabWidths) {
      char field[16];
      // Widths 40 and 150 give "  40 150". A width from 0 to 999 has a blank before it, which
      // keeps neighbouring numbers apart when ReadColWidths reads them back.
      std::snprintf(field, sizeof field, "%4d", static_cast<int>(width));
      line += field;
    }
    writer.WriteLine(line);
  }
  writer.SaveTo(path);
}
