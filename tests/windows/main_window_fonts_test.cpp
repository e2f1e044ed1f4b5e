// The grid's texts in the fonts the application maps the Windows families to: headings,
// row codes and row names fit the column widths the tabs were laid out with.
#include <gtest/gtest.h>

#include <string>

#include "main_window_fixture.h"
#include "platform/text.h"
#include "toolkit/canvas.h"
#include "toolkit/draw_grid.h"

namespace {

using MainWindowFontsTest = MainWindowTest;

// The fixed cells' texts that do not fit their columns, as "column,row: text" lines; a
// text is drawn from 1 pixel inside the cell's left edge (a column number from the middle).
// The 24-pixel code column of tabs "02" to "05" is left out: "№№" and the codes of three
// levels ("3.7.1.") are wider than that in Arial's metrics too.
std::string ClippedTexts(TForm1* form) {
  TDrawGrid* grid = form->DrawGrid1;
  std::string clipped;
  for (int row = 0; row < grid->RowCount(); ++row) {
    for (int col = grid->ColWidth(0) == 24 ? 1 : 0; col < grid->ColCount(); ++col) {
      if (row >= grid->FixedRows() && col >= grid->FixedCols()) continue;
      TRecordingCanvas canvas;
      canvas.Font = grid->Font();
      canvas.Font.Bold = row == 2;
      const std::string& text = form->Cells[row][col];
      const int start = row == 2 && col >= 2 ? grid->ColWidth(col) / 2 - 1 : 1;
      if (start + canvas.TextWidth(text) > grid->ColWidth(col))
        clipped += std::to_string(col) + "," + std::to_string(row) + ": " + text::Cp1251ToUtf8(text) + "\n";
    }
  }
  return clipped;
}

TEST_F(MainWindowFontsTest, GridTextsFitTheDesignedWidthsOnEveryTabAtBothLevels) {
  for (int level = 1; level <= 2; ++level) {
    Settings.Level = static_cast<std::uint8_t>(level);
    WriteSettingsFile();
    CreateWindow();
    Activate();
    for (int tab = 0; tab < 5; ++tab) {
      ChooseTab(tab);
      EXPECT_EQ(ClippedTexts(form_), "") << "level " << level << " tab " << tab + 1;
    }
    ChooseTab(1);
    ClickCell(1, 2);  // the stock view of tab "02"
    ASSERT_EQ(form_->StockMode, 1);
    EXPECT_EQ(ClippedTexts(form_), "") << "level " << level << " stock";
    TearDown();
    SetUp();
  }
}

}  // namespace
