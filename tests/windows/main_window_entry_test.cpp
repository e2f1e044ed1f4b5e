// Cell entry in the main window's grid, the check of the shown table (F4).
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>

#include "main_window_fixture.h"
#include "model/checks.h"
#include "model/table_store.h"
#include "model/table_types.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"

namespace {

struct Cell {
  int row;  // table row and column
  int col;
};

// The first right-part cell of a type with a sign code.
Cell FirstRightCellWithCode(int type, std::uint8_t code) {
  for (int row = 1; row <= RowCount(type); ++row)
    for (int col = LeftCols(type) + 1; col <= TotalCols(type); ++col)
      if (SignTable(type, row, col) == code) return {row, col};
  ADD_FAILURE() << "no cell of code " << int(code) << " in type " << type;
  return {1, 1};
}

std::int32_t Stored(int type, Cell cell) { return GetCell(type, cell.row, cell.col); }

class MainWindowEntryTest : public MainWindowTest {
 protected:
  // The window at a level, on tab "01" or on tab "02" in the area or stock view.
  void Open(int level, int type) {
    Settings.Level = static_cast<std::uint8_t>(level);
    WriteSettingsFile();
    CreateWindow();
    Activate();
    if (type == 2 || type == 6) ChooseTab(1);
    if (type == 6) ClickCell(1, 2);
  }
};

TEST_F(MainWindowEntryTest, TypedValuesTakeTheDecimalsOfTheLevelAndTheSignOfTheirCell) {
  struct Case {
    int level;
    int type;
    std::uint8_t code;
    const char* typed;
    const char* shown;
    std::int32_t stored;
  } const cases[] = {
      // Area at level 1: whole numbers; a separator cuts the text after the point. The grid
      // shows the value as stored.
      {1, 1, scIncrease, "1 234", "1234", 1234},
      {1, 1, scIncrease, "12,5", "12", 12},
      {1, 1, scIncrease, "1,234", "1", 1},
      {1, 1, scIncrease, "-7", "7", 7},
      {1, 1, scDecrease, "-5", "5", 5},
      {1, 1, scEither, "-7", "-7", -7},
      {1, 1, scEither, "7-", "7", 7},
      {1, 1, scNegative, "25", "-25", -25},
      {1, 1, scNegative, "2147483648", "-2147483648", -2147483647 - 1},
      {1, 2, scEither, "Ы-25", "25", 25},
      // Area at level 2: tenths of a thousand hectares.
      {2, 1, scIncrease, "12", "12.0", 120},
      {2, 1, scIncrease, "12,57", "12.5", 125},
      {2, 1, scIncrease, ",5", "0.5", 5},
      {2, 1, scIncrease, "12.", "12.0", 120},
      {2, 2, scEither, "-3,25", "-3.2", -32},
      {2, 1, scNegative, "4", "-4.0", -40},
      // Stock at level 1: tenths; at level 2: hundredths.
      {1, 6, scIncrease, "3,1", "3.1", 31},
      {2, 6, scIncrease, "3", "3.00", 300},
      {2, 6, scIncrease, "3.", "3.00", 300},
      {2, 6, scIncrease, "3,1", "3.10", 310},
      {2, 6, scIncrease, "3,456", "3.45", 345},
      {2, 6, scDecrease, "-1,5", "1.50", 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "' level " + std::to_string(c.level) + " type " +
                 std::to_string(c.type) + " code " + std::to_string(c.code));
    Open(c.level, c.type);
    const Cell cell = FirstRightCellWithCode(c.type == 6 ? 2 : c.type, c.code);
    EXPECT_EQ(TypeIntoCell(cell.col + 1, cell.row + 2, text::Utf8ToCp1251(c.typed)), c.shown);
    EXPECT_EQ(Stored(c.type, cell), c.stored);
    EXPECT_EQ(form_->DataChanged, 1);
    EXPECT_FALSE(form_->DrawGrid1->EditorMode());
    TearDown();
    SetUp();
  }
}

// The level switch also flips tab "02" between area and stock, whatever tab is shown; a value
// typed into the current cell right after it is stored at the scale of the table shown.
TEST_F(MainWindowEntryTest, AfterALevelSwitchTheCurrentCellTakesTheDecimalsOfTheShownTable) {
  struct Case {
    int tab;
    bool stock;  // the view of tab "02" before the switch
    int levelBefore;
    const char* typed;
    std::int32_t stored;
  } const cases[] = {
      // Tabs "01", "03", "05": the area decimals of the new level.
      {1, false, 2, "12", 12},
      {3, false, 1, "12", 120},
      {5, false, 2, "1,5", 1},
      {1, true, 2, "12", 12},
      {3, true, 1, "12", 120},
      // Tab "02": the view the switch turned to, at the new level.
      {2, false, 2, "12", 120},
      {2, true, 1, "12", 120},
      {2, false, 1, "12", 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab) + (c.stock ? " stock" : " area") + " from level " +
                 std::to_string(c.levelBefore) + " typed " + c.typed);
    Open(c.levelBefore, c.stock ? 6 : 2);
    ChooseTab(c.tab - 1);
    const Cell cell = FirstRightCellWithCode(c.tab, scIncrease);
    ASSERT_TRUE(form_->DrawGrid1->FocusCell(cell.col + 1, cell.row + 2));
    PressStatusBar(200);
    ASSERT_EQ(form_->Level, 3 - c.levelBefore);
    TypeIntoCell(cell.col + 1, cell.row + 2, c.typed);
    const int shownType = c.tab == 2 && !c.stock ? 6 : c.tab;
    EXPECT_EQ(Stored(shownType, cell), c.stored);
    TearDown();
    SetUp();
  }
}

TEST_F(MainWindowEntryTest, AnEmptiedCellKeepsItsValueInWholeNumbersAndStoresZeroWithDecimals) {
  for (const int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Open(level, 1);
    const Cell cell = FirstRightCellWithCode(1, scIncrease);
    WorkingSet.Right(1).At(cell.row, cell.col - LeftCols(1)) = 99;
    form_->FillGrid();
    EXPECT_EQ(TypeIntoCell(cell.col + 1, cell.row + 2, ""), level == 1 ? "99" : "");
    EXPECT_EQ(Stored(1, cell), level == 1 ? 99 : 0);
    TearDown();
    SetUp();
  }
}

TEST_F(MainWindowEntryTest, CellsWithoutASignCodeCannotBecomeCurrent) {
  Open(1, 1);
  TDrawGrid* grid = form_->DrawGrid1;
  EXPECT_TRUE(grid->FocusCell(8, 3));
  EXPECT_FALSE(grid->FocusCell(2, 3));  // left column 1
  EXPECT_FALSE(grid->FocusCell(5, 3));  // left column 4
  EXPECT_EQ(grid->Col(), 8);
  ChooseTab(3);
  EXPECT_FALSE(grid->FocusCell(6, 5));
  QTest::keyClick(grid, Qt::Key_5);
  EXPECT_FALSE(grid->EditorMode());
}

TEST_F(MainWindowEntryTest, EnterWithoutAnOpenEditorOnlyOpensIt) {
  Open(1, 1);
  TDrawGrid* grid = form_->DrawGrid1;
  ASSERT_TRUE(grid->FocusCell(8, 3));
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(form_->DataChanged, 0);
  // Leaving the editor by an arrow key accepts nothing.
  TypeText(grid->InplaceEditor(), "77");
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_Down);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(GetCell(1, 1, 7), 0);
  EXPECT_EQ(form_->Cells[3][8], "");
  EXPECT_EQ(form_->DataChanged, 0);
}

TEST_F(MainWindowEntryTest, AnAcceptedValueRebalancesItsRowInEitherMode) {
  // Row 1 of table 1 grew by 100 ha; 70 of them are typed as received.
  Open(1, 1);
  WorkingSet.Left(1).At(1, 3) = 100;
  const int refinement = CauseColumn(1, 0);
  WorkingSet.Right(1).At(1, refinement) = 15;
  form_->FillGrid();
  // Check mode: the imbalance 100 - 70 - 15 goes into the discrepancy matrix.
  EXPECT_EQ(TypeIntoCell(8, 3, "70"), "70");
  EXPECT_EQ(DiscrepancyMatrix.Of(1).At(1, refinement), 15);
  EXPECT_EQ(WorkingSet.Right(1).At(1, refinement), 15);
  // Reconciliation into the refinement column: the cell is emptied first and takes 30.
  ReconcileMode = 1;
  DiscrepancyTarget[0] = 0;
  EXPECT_EQ(TypeIntoCell(8, 3, "70"), "70");
  EXPECT_EQ(WorkingSet.Right(1).At(1, refinement), 30);
  // The grid shows the settled cell at once.
  EXPECT_EQ(form_->Cells[3][6 + refinement + 1], "30");
}

TEST_F(MainWindowEntryTest, AutoSaveWritesTheWorkFileAtEveryAcceptedValue) {
  Settings.AutoSave = 1;
  Open(1, 1);
  form_->WorkFilePath = dir_.File("REZ/11010101.013");
  EXPECT_EQ(TypeIntoCell(8, 3, "42"), "42");
  TableSet written;
  ASSERT_TRUE(ReadWorkFileInto(written, form_->WorkFilePath));
  EXPECT_EQ(written.Right(1).At(1, 1), 42);
}

// With autosave on, the current object's work file is written from the first accepted
// value, also when the object had no work file when the program started.
TEST_F(MainWindowEntryTest, AutoSaveCreatesTheCurrentObjectsWorkFileWithTheFirstValue) {
  Settings.AutoSave = 1;
  Settings.ObjectCode = "11010101";
  Open(1, 1);
  EXPECT_EQ(form_->WorkFilePath, dir_.File("REZ/11010101.013"));
  EXPECT_EQ(TypeIntoCell(8, 3, "42"), "42");
  EXPECT_TRUE(dialogs_.messages.empty());
  TableSet written;
  ASSERT_TRUE(ReadWorkFileInto(written, dir_.File("REZ/11010101.013")));
  EXPECT_EQ(written.Right(1).At(1, 1), 42);
}

// A failed autosave is reported; the value is accepted all the same: stored, shown, its row
// balanced, the editor closed.
TEST_F(MainWindowEntryTest, AFailedAutoSaveIsReportedAndTheAcceptedValueStaysShown) {
  Settings.AutoSave = 1;
  Open(1, 1);
  form_->WorkFilePath = dir_.File("REZ/11010101.013");
  files::FailNthWriteForTesting(1);
  EXPECT_EQ(TypeIntoCell(8, 3, "42"), "42");
  files::FailNthWriteForTesting(0);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Error);
  EXPECT_EQ(dialogs_.messages[0].text, "Disk full.");
  EXPECT_EQ(GetCell(1, 1, 7), 42);
  EXPECT_EQ(DiscrepancyMatrix.Of(1).At(1, CauseColumn(1, 0)), -42);
  EXPECT_FALSE(form_->DrawGrid1->EditorMode());
  EXPECT_FALSE(files::FileExists(form_->WorkFilePath));
}

// A number too large for a cell is refused with the run-time library's conversion error;
// the cell keeps its value and the grid shows it, then and after a tab switch.
TEST_F(MainWindowEntryTest, ANumberThatDoesNotFitACellIsRefused) {
  struct Case {
    int level;
    int type;
    std::uint8_t code;
    const char* typed;
    const char* error;
  } const cases[] = {
      {1, 1, scIncrease, "99999999999", "'99999999999' is not a valid integer value."},
      {1, 1, scIncrease, "3000000000", "'3000000000' is not a valid integer value."},
      {1, 1, scNegative, "2147483649", "'-2147483649' is not a valid integer value."},
      {2, 1, scIncrease, "300000000", "'3000000000' is not a valid integer value."},  // in tenths
      {2, 6, scIncrease, "30000000", "'3000000000' is not a valid integer value."},   // in hundredths
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "' level " + std::to_string(c.level) + " type " +
                 std::to_string(c.type));
    Settings.AutoSave = 1;
    Settings.ObjectCode = "11010101";
    Open(c.level, c.type);
    const Cell cell = FirstRightCellWithCode(c.type == 6 ? 2 : c.type, c.code);
    const int gridCol = cell.col + 1, gridRow = cell.row + 2;
    WorkingSet.Right(c.type).At(cell.row, cell.col - LeftCols(c.type)) = c.code == scNegative ? -77 : 77;
    form_->FillGrid();
    const std::string shown = form_->Cells[gridRow][gridCol];
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(TypeIntoCell(gridCol, gridRow, c.typed), shown);
    EXPECT_EQ(Seen(dialogs_), (std::vector<std::string>{std::string("error ok: ") + c.error}));
    EXPECT_EQ(std::abs(Stored(c.type, cell)), 77);
    EXPECT_FALSE(form_->DrawGrid1->EditorMode());
    EXPECT_EQ(form_->DataChanged, 0);
    EXPECT_FALSE(files::FileExists(form_->WorkFilePath));
    ChooseTab(2);
    ChooseTab(c.type == 1 ? 0 : 1);
    if (c.type == 6 && form_->StockMode == 0) ClickCell(1, 2);
    EXPECT_EQ(form_->Cells[gridRow][gridCol], shown);
    TearDown();
    SetUp();
    dialogs_.messages.clear();
  }
}

TEST_F(MainWindowEntryTest, F4ChecksTheShownTableOnEveryTab) {
  Open(2, 1);
  struct Case {
    int tab;
    bool stock;
    const char* heading;  // the protocol's first line, empty when the tab has no checks
  } const cases[] = {
      {0, false, "проверка таблицы 1"},
      {1, false, "проверка таблицы 2"},
      {1, true, "проверка таблицы 2 - запасы"},
      {2, false, "проверка таблицы 3"},
      {3, false, ""},
      {4, false, "проверка таблицы 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab + 1) + (c.stock ? " stock" : ""));
    ChooseTab(c.tab);
    if (c.stock != (form_->StockMode == 1)) ClickCell(1, 2);
    CheckProtocol.clear();
    QTest::keyClick(form_->DrawGrid1, Qt::Key_F4);
    if (*c.heading == 0) {
      EXPECT_TRUE(CheckProtocol.empty());
    } else {
      ASSERT_FALSE(CheckProtocol.empty());
      EXPECT_EQ(text::TrimRight(CheckProtocol[0]), text::Utf8ToCp1251(c.heading));
    }
  }
}

}  // namespace
