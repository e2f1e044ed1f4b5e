// TForm1's tables grid: layout per tab, its texts, painting, tabs, the area/stock view of
// tab "02", the row-name column and the kept column widths.
#include <QLabel>

#include "model/cell_format.h"
#include "model/grid_colors.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/table_types.h"
#include "platform/files.h"
#include "toolkit/colors.h"
#include "toolkit/qtext.h"
#include "ui/main_window.h"

// Lays out, fills and paints the tables grid for the tab in TableNo. SetupGridLayout must run
// before FillGrid, which relies on the GridFixedRows it stores; FillGrid then builds the texts in
// Cells, and the painting reads them from there. StockMode, Level and UnitCaption shape those
// texts, so a change to one of them needs a new fill. Column widths live in StoredColWidths per
// tab and are copied to and from the grid when tabs change.
void TForm1::SetupGridLayout() {
  const TabGeometry& geometry = GeometryOfTab(TableNo);
  DrawGrid1->SetColCount(geometry.Cols);
  DrawGrid1->SetRowCount(geometry.Rows);
  DrawGrid1->SetFixedCols(geometry.FixedCols);
  GridFixedRows = geometry.FixedRows;
  GridFixedCols = geometry.FixedCols;
  GridRows = geometry.Rows;
  GridCols = geometry.Cols;
  DrawGrid1->SetFixedRows(geometry.FixedRows);
  DrawGrid1->SetOptions(TableNo == 4 ? ReadOnlyOptions : EditOptions);
}

// Every fill puts columns 0 and 1 back to the layout's widths, so kept widths must be applied
// after it, as TabSet1Change does.
void TForm1::FillGrid() {
  Cells.clear();
  Label1->setText(ToQ(TableTitleOf(TableNo)));
  Cells = GridTexts({TableNo, StockMode, Level, UnitCaption, YearCaption1, YearCaption2});
  for (int row = 0; row < GridFixedRows; ++row) DrawGrid1->SetRowHeight(row, HeadingRowHeight);
  const TabGeometry& geometry = GeometryOfTab(TableNo);
  DrawGrid1->SetColWidth(0, geometry.Width0);
  DrawGrid1->SetColWidth(1, geometry.Width1);
}

namespace {

TFont CellFont(const char* name, std::int32_t color, bool italic) {
  TFont font;
  font.Name = name;
  font.Size = 8;
  font.Color = color;
  font.Italic = italic;
  return font;
}

}  // namespace

void TForm1::DrawGrid1DrawCell(int col, int row, const TRect& rect) {
  TCanvas& canvas = DrawGrid1->Canvas();
  // CellKind is shared with cell selection and entry, and painting leaves it at the last data cell
  // drawn. Code that needs it for a certain cell must call GridSignCode first, as AcceptCellValue
  // does.
  if (row > 2 && col > 1) CellKind = GridSignCode(TableNo, row, col);
  // The grid may ask for a cell beyond the filled texts; it is drawn empty.
  const bool known = row < static_cast<int>(Cells.size()) && col < static_cast<int>(Cells[row].size());
  const std::string text = known ? Cells[row][col] : std::string();
  canvas.Font.Color = vcl::clBlack;
  if (col >= 2 && row >= 3) {
    canvas.Brush.Color = GridColors[CellKind];
    canvas.Font = CellFont("Times Roman Cir", vcl::clBlack, false);
    canvas.FillRect(rect);
    // Values stand at the right: with Right at 200 and a text 30 wide, drawing starts at 169.
    canvas.TextOut(rect.Right - canvas.TextWidth(text) - 1, rect.Bottom - canvas.TextHeight(text), text);
    if (CheckMode == 0) return;
    // Data rows start at grid row 3, which is table row 1, hence row - 2. The marker is drawn
    // after the value and so lies on top where they meet.
    const std::string marker = FormatDiscrepancy(GetDiscrepancyCell(ShownType(), row - 2, col), DecimalsMode);
    if (marker.empty() || marker == " ") return;
    canvas.Brush.Color = clInfoBk;
    canvas.Font = CellFont("Times Roman Cyr", vcl::clRed, true);
    canvas.TextOut(rect.Left, rect.Top, marker);
    return;
  }
  if (row == 2) {
    canvas.Font.Bold = true;
    if (col <= 1)
      canvas.TextOut(rect.Left + 1, rect.Top, text);
    else
      canvas.TextOut(rect.Left + rect.Width() / 2 - 1, rect.Bottom - canvas.TextHeight(text) - 2, text);
    return;
  }
  canvas.TextOut(rect.Left + 1, rect.Top, text);
}

void TForm1::TabSet1Change(int newTab) {
  // The old tab's widths must be taken while TableNo and the grid's columns are still its own;
  // TableNo has to be 1 to 5 here.
  KeepColWidths(TableNo);
  DrawGrid1->hide();
  TableNo = newTab + 1;
  SetupGridLayout();
  DecimalsMode = ShownDecimalsMode(TableNo, StockMode, Level);
  SetToolWindowsTableType(ShownType());
  FillGrid();
  ApplyColWidths(TableNo);
  DrawGrid1->Repaint();
  DrawGrid1->show();
}

// The decimals follow the table shown: a level switch toggles tab "02" also while another
// tab is shown, whose values keep the area's decimals.
void TForm1::ToggleAreaStock() {
  StockMode = StockMode == 1 ? 0 : 1;
  SetToolWindowsTableType(StockMode == 1 ? 6 : 2);
  ShowLevelScale();
}

void TForm1::ShowLevelScale() {
  // The caption is set before FillGrid because the grid texts include it.
  UnitCaption = StockMode == 1 ? StockCaption(Level) : AreaCaption(Level);
  DecimalsMode = ShownDecimalsMode(TableNo, StockMode, Level);
  FillGrid();
  DrawGrid1->Repaint();
}

// The tick means the name column is wide. The new width reaches StoredColWidths only with the next
// KeepColWidths.
void TForm1::N4Click() {
  if (N4->Checked()) {
    N4->SetChecked(false);
    DrawGrid1->SetColWidth(1, 12);
  } else {
    N4->SetChecked(true);
    DrawGrid1->SetColWidth(1, GeometryOfTab(TableNo).Width1);
  }
}

// Every tab starts with the widths its layout and the grid's default width give, so that
// a tab never left and not in "collst.txt" shows no zero-width columns.
void TForm1::InitColWidths() {
  for (int tab = 1; tab <= 5; ++tab)
    StoredColWidths[tab - 1] = DefaultColWidths(tab, DrawGrid1->DefaultColWidth());
}

void TForm1::KeepColWidths(int tab) {
  std::vector<std::int32_t>& widths = StoredColWidths[tab - 1];
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) widths[i] = DrawGrid1->ColWidth(i);
}

void TForm1::ApplyColWidths(int tab) {
  const std::vector<std::int32_t>& widths = StoredColWidths[tab - 1];
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) DrawGrid1->SetColWidth(i, widths[i]);
}

// Without the file the stored widths stay as they were, so InitColWidths has to come first. The
// result tells only that the file exists.
bool TForm1::LoadColWidths() {
  const std::string path = files::JoinPath(ProgramDir, ColWidthsFileName);
  if (!files::FileExists(path)) return false;
  ReadColWidths(path, StoredColWidths);
  return true;
}

// Writes the stored widths, not the grid's: the shown tab's latest widths are included only after
// KeepColWidths.
void TForm1::SaveColWidths() {
  WriteColWidths(files::JoinPath(ProgramDir, ColWidthsFileName), StoredColWidths);
}

void TForm1::DrawGrid1MouseMove(int x, int y) {
  int col = -1;
  int row = -1;
  DrawGrid1->MouseToCell(x, y, col, row);
  DrawGrid1->SetHint(GridColumnHint(col, Settings));
}
