// The tables grid of the main window: layout per tab, the area/stock view, widths, painting.
#include <gtest/gtest.h>

#include <QLabel>

#include "main_window_fixture.h"
#include "model/grid_colors.h"
#include "model/table_store.h"
#include "model/table_types.h"
#include "platform/files.h"
#include "platform/locale_info.h"
#include "platform/text.h"
#include "toolkit/canvas.h"
#include "toolkit/colors.h"
#include "toolkit/qtext.h"

namespace {

using MainWindowGridTest = MainWindowTest;

// Each case builds a new window, because the level is read from the settings file when the window
// starts.
TEST_F(MainWindowGridTest, EachTabHasItsLayoutUnitsAndDecimalsAtBothLevels) {
  struct Case {
    int level;
    int tab;  // index 0..4
    bool stock;
    // Counts include the 2 fixed columns and 3 fixed rows, so 18 by 16 is a table of 16 columns
    // and 13 rows.
    int cols, rows, width1;
    bool editable;
    // Areas have 0 decimals at level 1 and 1 at level 2; the stock has one more at either level.
    // Tab "04" has none and no units text.
    int decimals;
    const char* units;
    const char* title;
  } const cases[] = {
      {1, 0, false, 18, 16, 150, true, 0, "площадь в га",
       "Динамика распределения лесного фонда по категориям земель"},
      {2, 0, false, 18, 16, 150, true, 1, "площадь в тыс.га",
       "Динамика распределения лесного фонда по категориям земель"},
      {1, 1, false, 17, 31, 170, true, 0, "площадь в га",
       "Динамика породного состава и возрастной структуры лесов"},
      {1, 1, true, 17, 31, 170, true, 1, "запас в тыс. м3",
       "Динамика породного состава и возрастной структуры лесов"},
      {2, 1, true, 17, 31, 170, true, 2, "запас в млн м3",
       "Динамика породного состава и возрастной структуры лесов"},
      {2, 2, false, 10, 28, 200, true, 1, "площадь в тыс.га",
       "Динамика распределения лесного фонда по целевому назначению и категориям защитных лесов"},
      {1, 3, false, 6, 12, 200, false, 0, "", "Динамика производительности лесов"},
      {2, 4, false, 12, 9, 200, true, 1, "площадь в тыс.га",
       "Динамика земель, нуждающихся в лесовосстановлении"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " tab " + std::to_string(c.tab + 1) +
                 (c.stock ? " stock" : ""));
    Settings.Level = static_cast<std::uint8_t>(c.level);
    WriteSettingsFile();
    CreateWindow();
    Activate();
    // The stock view can only be switched on from tab "02", so that tab is opened before the one
    // the case asks for.
    if (c.stock) {
      ChooseTab(1);
      ClickCell(1, 2);  // the units cell of tab "02" switches to the stock
    }
    ChooseTab(c.tab);
    TDrawGrid* grid = form_->DrawGrid1;
    EXPECT_EQ(form_->TableNo, c.tab + 1);
    EXPECT_EQ(grid->ColCount(), c.cols);
    EXPECT_EQ(grid->RowCount(), c.rows);
    EXPECT_EQ(grid->FixedRows(), 3);
    EXPECT_EQ(grid->FixedCols(), 2);
    EXPECT_EQ(grid->ColWidth(1), c.width1);
    EXPECT_EQ((grid->Options() & goEditing) != 0, c.editable);
    EXPECT_EQ(form_->DecimalsMode, c.decimals);
    EXPECT_EQ(form_->Cells[2][1], text::Utf8ToCp1251(c.units));
    EXPECT_EQ(FromQ(form_->Label1->text()), text::Utf8ToCp1251(c.title));
    EXPECT_EQ(form_->Cells[2][2], "1");
    // Numbering starts at grid column 2, so with 18 columns the last one, index 17, carries "16".
    EXPECT_EQ(form_->Cells[2][c.cols - 1], std::to_string(c.cols - 2));
    // Deletes the forms and resets the globals, so that the next level does not meet state left by
    // this case.
    TearDown();
    SetUp();
  }
}

// No year is activated here; creating the window is enough to fill the grid and switch tabs.
TEST_F(MainWindowGridTest, TheStockViewStaysWhileOtherTabsAreShown) {
  CreateWindow();
  WorkingSet.Left(2).At(1, 1) = 55;
  // Table 6 holds the stock figures of tab "02". Values are stored as scaled integers: 55 in
  // tenths shows as "5.5", 1234 in hundredths as "12.34".
  WorkingSet.Left(6).At(1, 1) = 1234;
  ChooseTab(1);
  EXPECT_EQ(form_->Cells[3][2], "5.5");
  ClickCell(1, 2);
  EXPECT_EQ(form_->StockMode, 1);
  EXPECT_EQ(form_->Cells[3][2], "12.34");
  EXPECT_EQ(form_->Cells[2][1], "запас в млн м3"_w);
  ChooseTab(0);
  EXPECT_EQ(form_->Cells[2][1], "площадь в тыс.га"_w);
  EXPECT_EQ(form_->DecimalsMode, 1);
  ChooseTab(1);
  EXPECT_EQ(form_->Cells[3][2], "12.34");
  EXPECT_EQ(form_->DecimalsMode, 2);
  // On another tab the same cell is a click in the row-name column.
  ChooseTab(2);
  // StockMode must still be 1 afterwards: the click switches the view on tab "02" only.
  ClickCell(1, 2);
  EXPECT_EQ(form_->StockMode, 1);
}

// Widths are remembered per tab, and so is the narrowed row-name column; the menu mark and the
// actual width can differ after a refill.
TEST_F(MainWindowGridTest, TabsKeepTheirColumnWidthsAndTheRowNameToggle) {
  CreateWindow();
  TDrawGrid* grid = form_->DrawGrid1;
  // Without "collst.txt" a tab never shown before gets its layout's widths, not zeros.
  ChooseTab(2);
  EXPECT_EQ(grid->ColWidth(0), 24);
  EXPECT_EQ(grid->ColWidth(1), 200);
  for (int c = 2; c < grid->ColCount(); ++c) EXPECT_EQ(grid->ColWidth(c), grid->DefaultColWidth()) << c;
  ChooseTab(0);
  // 97 stands for a width dragged by the operator; it has to survive the visit to tab "02" below.
  grid->SetColWidth(5, 97);
  form_->N4->trigger();  // "Боковик" off
  EXPECT_FALSE(form_->N4->Checked());
  EXPECT_EQ(grid->ColWidth(1), 12);
  // A refill without a tab switch gives the names their width back; the mark stays off.
  form_->FillGrid();
  EXPECT_EQ(grid->ColWidth(1), 150);
  EXPECT_FALSE(form_->N4->Checked());
  // The mark is off while the column is wide, so two triggers are needed: the first turns the mark
  // on, the second turns it off and narrows the column to 12 again.
  form_->N4->trigger();
  form_->N4->trigger();
  ChooseTab(1);
  // Tab "02" has not been shown yet, so it gets its layout's 170 even though tab "01" was left
  // narrowed.
  EXPECT_EQ(grid->ColWidth(1), 170);
  EXPECT_EQ(grid->ColWidth(5), grid->DefaultColWidth());
  ChooseTab(0);
  EXPECT_EQ(grid->ColWidth(1), 12);
  EXPECT_EQ(grid->ColWidth(5), 97);
}

TEST_F(MainWindowGridTest, ColumnWidthsFromTheFileAreAppliedAtStartAndWrittenBackByTheMenu) {
  std::string content;
  for (int tab = 1; tab <= 5; ++tab) {
    for (int c = 0; c < GridGeometry[tab - 1].Cols; ++c) {
      char field[16];
      // One line per tab, four characters per width. Column 0 of tab 1 gets 30 + 10 + 0 = 40,
      // column 17 gets 57, and column 11 of tab 5 gets 30 + 50 + 11 = 91.
      std::snprintf(field, sizeof field, "%4d", 30 + tab * 10 + c);
      content += field;
    }
    content += "\r\n";
  }
  files::WriteFileAtomic(dir_.File(ColWidthsFileName), content);
  CreateWindow();
  EXPECT_EQ(form_->DrawGrid1->ColWidth(0), 40);
  EXPECT_EQ(form_->DrawGrid1->ColWidth(1), 41);
  EXPECT_EQ(form_->DrawGrid1->ColWidth(17), 57);
  ChooseTab(4);
  EXPECT_EQ(form_->DrawGrid1->ColWidth(11), 91);
  // With the file gone, the comparison below can only succeed if the menu command writes it anew.
  // It covers all five tabs, including those not shown in this test.
  files::DeleteFile(dir_.File(ColWidthsFileName));
  form_->N6->trigger();  // the popup's "Запомнить данные"
  EXPECT_EQ(files::ReadFileBytes(dir_.File(ColWidthsFileName)), content);
}

TEST_F(MainWindowGridTest, HintNamesTheDatabaseFolderOfAYearColumn) {
  Settings.Level = 2;
  Settings.BaseDir1 = "C:/Sylvar12_11";
  Settings.BaseDir2 = "C:/Sylvar13_11";
  CreateWindow();
  const TRect year1 = form_->DrawGrid1->CellRect(2, 5);
  // The handler is called directly with a point 3 pixels inside the cell, so no real pointer
  // movement is needed.
  form_->DrawGrid1MouseMove(year1.Left + 3, year1.Top + 3);
  EXPECT_EQ(form_->DrawGrid1->Hint(), "C:/Sylvar12_11/9999");
  const TRect other = form_->DrawGrid1->CellRect(4, 5);
  form_->DrawGrid1MouseMove(other.Left + 3, other.Top + 3);
  // Moving to a column that is not a year column has to clear the hint, not leave the previous
  // folder standing.
  EXPECT_EQ(form_->DrawGrid1->Hint(), "");
}

// The calls a cell's painting makes.
std::vector<CanvasCall> Paint(TForm1* form, int col, int row) {
  // The canvas records the calls instead of drawing, so tests can check their order, fonts and
  // positions. For a data cell, call 1 is the fill, call 2 the value and call 3, if present, the
  // discrepancy marker.
  TRecordingCanvas canvas;
  form->DrawGrid1->DrawCell(canvas, col, row);
  return canvas.calls;
}

TEST_F(MainWindowGridTest, DataCellsArePaintedInTheirSignCodeColourWithTheValueAtTheBottomRight) {
  CreateWindow();
  // Five different colours, so the fill colour tells which sign code was used.
  GridColors = {0x111111, 0x222222, 0x333333, 0x444444, 0x555555};
  WorkingSet.Left(1).At(1, 1) = 7;
  // Painting takes its text from Cells, so the stored 7 has to be formatted into "0.7" first.
  form_->FillGrid();
  // Tab "01", row 1: column 1 has code 0, right column 1 ("Принято") code 1.
  const std::vector<CanvasCall> left = Paint(form_, 2, 3);
  ASSERT_GE(left.size(), 3u);
  const CanvasCall& fill = left[1];
  EXPECT_EQ(fill.kind, CanvasCall::FillRect);
  EXPECT_EQ(fill.brush.Color, 0x111111);
  const CanvasCall& value = left[2];
  EXPECT_EQ(value.kind, CanvasCall::TextOut);
  EXPECT_EQ(value.text, "0.7");
  EXPECT_EQ(value.font.Name, "Times Roman Cir");
  EXPECT_EQ(value.font.Size, 8);
  const TRect r = form_->DrawGrid1->CellRect(2, 3);
  TRecordingCanvas measure;
  // The width depends on the font, so the text is measured in the one it was drawn with; the value
  // ends 1 pixel before the right edge.
  measure.Font = value.font;
  EXPECT_EQ(value.x, r.Right - measure.TextWidth("0.7") - 1);
  EXPECT_EQ(value.y, r.Bottom - measure.TextHeight("0.7"));
  // Grid column is table column + 1 and grid row is table row + 2, so cell 8,4 is row 2, column 7
  // of table 1.
  EXPECT_EQ(Paint(form_, 8, 4)[1].brush.Color, static_cast<std::int32_t>(GridColors[SignTable(1, 2, 7)]));
  // Tab "04" has no sign codes: every data cell takes the colour of code 0.
  ChooseTab(3);
  EXPECT_EQ(Paint(form_, 3, 4)[1].brush.Color, 0x111111);
}

TEST_F(MainWindowGridTest, CheckModeMarksDiscrepanciesRedAndItalicAtTheTopLeft) {
  CreateWindow();
  // The matrix counts right-part columns from 1. Table 1 has 6 left columns, so right column 1 is
  // table column 7 and grid column 8; row 2 is grid row 4.
  DiscrepancyMatrix.Of(1).At(2, 1) = 25;
  form_->DecimalsMode = 1;
  form_->CheckMode = 0;
  // Outside check mode the discrepancy is present but not painted, which leaves the usual three
  // calls.
  EXPECT_EQ(Paint(form_, 8, 4).size(), 3u);
  form_->CheckMode = 1;
  const std::vector<CanvasCall> marked = Paint(form_, 8, 4);
  ASSERT_EQ(marked.size(), 4u);
  const CanvasCall& marker = marked[3];
  // 25 with one decimal is 2.5. The marker uses the locale's decimal separator, so the expected
  // text is built with it.
  EXPECT_EQ(marker.text, "2" + std::string(1, DecimalSeparator()) + "5");
  EXPECT_EQ(marker.font.Color, vcl::clRed);
  EXPECT_TRUE(marker.font.Italic);
  EXPECT_EQ(marker.font.Name, "Times Roman Cyr");
  EXPECT_EQ(marker.brush.Color, clInfoBk);
  const TRect r = form_->DrawGrid1->CellRect(8, 4);
  EXPECT_EQ(marker.x, r.Left);
  EXPECT_EQ(marker.y, r.Top);
  // No marker without a discrepancy, nor in the left part.
  EXPECT_EQ(Paint(form_, 9, 4).size(), 3u);
  EXPECT_EQ(Paint(form_, 3, 4).size(), 3u);
}

// The start of the number sits at the middle, less 1 pixel, whatever the text's width; it is not
// centred.
TEST_F(MainWindowGridTest, ColumnNumbersBeginAtTheCellsMiddle) {
  CreateWindow();
  const std::vector<CanvasCall> number = Paint(form_, 5, 2);
  const CanvasCall& text = number.back();
  EXPECT_EQ(text.text, "4");
  EXPECT_TRUE(text.font.Bold);
  const TRect r = form_->DrawGrid1->CellRect(5, 2);
  TRecordingCanvas measure;
  measure.Font = text.font;
  EXPECT_EQ(text.x, r.Left + r.Width() / 2 - 1);
  EXPECT_EQ(text.y, r.Bottom - measure.TextHeight("4") - 2);
  const CanvasCall name = Paint(form_, 1, 4).back();
  // Grid row 4 is the second table row, index 1 in the headings of table 1, which count from 0.
  EXPECT_EQ(name.text, RowHeadings[0][1].Name);
  EXPECT_EQ(name.x, form_->DrawGrid1->CellRect(1, 4).Left + 1);
}

}  // namespace
