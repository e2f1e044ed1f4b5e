// The main window's rules that need no widget: the grid's geometry and texts per tab, the
// sign code and decimals of a cell, the value typed into a cell, the object lists, the
// status-bar switches, the object-switch texts and the column-widths file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings.h"

// The text of every grid cell, indexed [row][column].
using Matrix1 = std::vector<std::vector<std::string>>;

// ---- Grid ----

struct TabGeometry {
  int Cols;
  int Rows;
  int FixedRows;
  int FixedCols;
  int Width0;  // the row codes
  int Width1;  // the row names
};

// Tabs "01" to "05"; index tab - 1.
inline constexpr std::array<TabGeometry, 5> GridGeometry = {{
    {18, 16, 3, 2, 40, 150},
    {17, 31, 3, 2, 24, 170},
    {10, 28, 3, 2, 24, 200},
    {6, 12, 3, 2, 24, 200},
    {12, 9, 3, 2, 24, 200},
}};

const TabGeometry& GeometryOfTab(int tab);

// The table type a tab shows: tab "02" in stock view shows type 6.
int ShownTableType(int tab, std::uint8_t stockMode);

// Decimals of typed values: area tables 0 at level 1 and 1 above; the stock table 1 and 2.
std::uint8_t AreaDecimalsMode(int level);
std::uint8_t StockDecimalsMode(int level);
// The decimals of the table a tab shows at a level: the stock's for tab "02" in stock view,
// the area's otherwise.
std::uint8_t ShownDecimalsMode(int tab, std::uint8_t stockMode, int level);

// The sign code of a data cell (grid row >= 3, column >= 2) as the grid paints and selects
// it: tab "02" takes the codes of type 2 in both views, tab "04" has none (0).
std::uint8_t GridSignCode(int tab, int gridRow, int gridCol);

// The area caption of a level ("площадь в га" at level 1, "площадь в тыс.га" otherwise)
// and the stock caption.
const std::string& AreaCaption(int level);
const std::string& StockCaption(int level);

// What FillGrid shows for a tab, from the working set.
struct GridTextsRequest {
  int Tab = 1;
  std::uint8_t StockMode = 0;
  int Level = 2;
  std::string UnitCaption;  // the units cell of tab "02"
  std::string YearCaption1;
  std::string YearCaption2;
};
Matrix1 GridTexts(const GridTextsRequest& request);

// The hint over a grid column: the previous year's database folder over column 2, the
// accounting year's over column 3, with the object's subfolder; empty elsewhere.
std::string GridColumnHint(int gridCol, const CntrlRecord& settings);

// ---- Cell entry ----

// FixDecimals: a number text x brought to n (1 or 2) decimals; p is the position of the
// point counted from 1, 0 when there is none. Decimals beyond n are cut, not rounded.
std::string FixDecimals(const std::string& x, int n, std::size_t p);

// The text a typed value becomes before it is stored: digits and the first separator as
// the point, brought to the decimals of the mode, signed by the cell's sign code.
std::string NormalisedCellText(std::string_view typed, int decimalsMode, std::uint8_t signCode);

// ---- Objects ----

struct ObjectListing {
  std::vector<std::string> Lines;
  int Selected = -1;     // the line to select, -1 for none
  int SubjectIndex = 0;  // the kept subject position after the listing (level 2)
};

// The selector's lines of a level (forestries at level 1, subjects at level 2, nothing at
// others) with the line to select: the current object's (the last line that begins with
// objectCode), none when the list does not hold it, so that the selector never names an
// object whose tables are not loaded. At level 2 the subject position follows that line.
ObjectListing ObjectListOf(int level, int subjectIndex, const std::string& objectCode);

// The line a level switch makes current when the new level's list does not hold the
// current object: at level 1 the kept forestry position (none outside the list); at level 2
// the kept subject position when it lies within the list, else the first line.
int KeptObjectLine(int level, int count, int forestryIndex, int subjectIndex);

// The position of the last line that begins with objectCode; -1 when none does or the code
// is empty.
int LastLineOfObject(const std::vector<std::string>& lines, const std::string& objectCode);

// The question before leaving an object whose tables were changed.
std::string UnsavedChangesQuestion(const std::string& objectName, const std::string& path);
// The message for an object without a work file.
std::string NoWorkFileMessage(const std::string& path);
// The message for an object whose work file is shorter than a work file.
std::string ShortWorkFileMessage(const std::string& path);

// ---- Exit ----

// The error box of a saving step of "Выход" that failed: the run-time text and the file.
std::string ExitStepErrorText(const std::string& errorText, const std::string& file);
// The question that follows it: Yes ends the program without the remaining steps.
std::string EndWithoutSavingQuestion();

// ---- Status bar ----

enum class StatusSwitch { None, Level, Reconcile, Check };
// The switch a press at x of the status bar works.
StatusSwitch StatusSwitchAt(int x);

// ---- Tool windows ----

// A window's client rectangle on the screen.
struct ScreenBox {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

enum class GridCorner { Left, Right };

// Where a tool window of width x height first opens over the grid's cells (screen
// coordinates): in the corner's bottom band, so that the reconciliation window (left) and the
// check window (right) stand beside each other; in the top band instead when the current row
// (rowTop to rowBottom, an empty span when it is out of view) would lie under it.
ScreenBox ToolWindowPlace(const ScreenBox& cells, int rowTop, int rowBottom, int width, int height,
                          GridCorner corner);

// ---- Agreement ----

// The main window's state as its rule of agreement reads it.
struct WindowAgreement {
  int Level = 0;          // the window's level
  int SettingsLevel = 0;  // Settings.Level
  int ModelLevel = 0;
  std::string LevelPanel;       // the status bar's level panel
  bool RegionMarked = false;    // the popup's level marks
  bool ForestryMarked = false;
  std::string ObjectCode;       // the current object, Settings.ObjectCode
  std::vector<std::string> SelectorLines;
  int SelectorIndex = -1;
  int Tab = 1;
  std::uint8_t StockMode = 0;
  std::uint8_t DecimalsMode = 0;  // the decimals a typed value takes
  std::string UnitCaption;
  Matrix1 GridCells;  // what the grid shows
  std::string YearCaption1;
  std::string YearCaption2;
};

// The first clause of the main window's agreement that the state breaks, naming what it
// found; empty when all hold. The clauses: the window, the settings record and the model
// stand at one level, which the status panel and the popup's marks name; the current object
// is one of the level's objects (a forestry at level 1, a subject at level 2) or there is
// none; the selector lists the level's objects and names the current one, no line when
// there is none; a typed value takes the decimals of the shown table at the level, the
// captions name the level's units, and the grid shows the working tables at that scale;
// the settings record's forestries belong to its subjects.
std::string BrokenAgreement(const WindowAgreement& state);

// The settings record's clause alone (also for a settings file): its forestries are those
// of its subjects (the first four characters of their codes); empty when it holds.
std::string BrokenSettingsPairing(const CntrlRecord& record);

// ---- Column widths ----

inline constexpr const char* ColWidthsFileName = "collst.txt";

using ColWidthSet = std::array<std::vector<std::int32_t>, 5>;

// The widths of a tab that nothing kept: its layout's widths of columns 0 and 1, the
// grid's default width for the others.
std::vector<std::int32_t> DefaultColWidths(int tab, int defaultColWidth);

// Reads "collst.txt" into the arrays (each already sized to its tab's columns): per tab its
// count of numbers, across line ends, then the rest of that line is skipped. Numbers
// missing at the end of the file leave their entries as they were. A token that is not a
// number raises "Invalid numeric input".
void ReadColWidths(std::string_view path, ColWidthSet& widths);
// Writes one line per tab, each width right-aligned in 4 characters.
void WriteColWidths(std::string_view path, const ColWidthSet& widths);
