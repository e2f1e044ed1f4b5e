// The reconciliation window beside the main window: each cause column, all tables, the
// clearing of a column, and what every button leaves for the exit command.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "model/checks.h"
#include "model/table_store.h"
#include "model/table_types.h"
#include "platform/text.h"
#include "tool_windows_fixture.h"
#include "toolkit/qtext.h"

namespace {

class ReconcileWindowTest : public ToolWindowsTest {
 protected:
  // The main window with the reconciliation window switched on from the status bar.
  void StartReconciling() {
    Start();
    PressStatusBar(300);
    ASSERT_TRUE(Form18->isVisible());
    ASSERT_EQ(ReconcileMode, 1);
  }
  // Fills a right column of every table with a right part.
  static void FillColumn(int cause, std::int32_t value) {
    for (int type : RightPartTypes)
      for (int row = 1; row <= RowCount(type); ++row)
        WorkingSet.Right(type).At(row, CauseColumn(type, cause)) = value;
  }
  // The first right cell (row, column) of table 1 with a sign code; (0, 0) when none has it.
  static std::pair<int, int> RightCellOfCode(std::uint8_t code) {
    for (int row = 1; row <= RowCount(1); ++row)
      for (int col = 1; col <= RightCols(1); ++col)
        if (SignTable(1, row, LeftCols(1) + col) == code) return {row, col};
    return {0, 0};
  }
  // A row of table 1 in which all four cause columns take values.
  static int RowOpenForAllCauses() {
    for (int row = 1; row <= RowCount(1); ++row) {
      bool open = true;
      for (int cause = 0; cause <= 3; ++cause)
        open = open && SignTable(1, row, LeftCols(1) + CauseColumn(1, cause)) != 0;
      if (open) return row;
    }
    return 0;
  }
};

TEST_F(ReconcileWindowTest, OffersTheFourCauseColumnsOnly) {
  StartReconciling();
  std::vector<std::string> items;
  for (int i = 0; i < Form18->ComboBox1->count(); ++i) items.push_back(FromQ(Form18->ComboBox1->itemText(i)));
  EXPECT_EQ(items, (std::vector<std::string>{"Уточн. при лесоустройстве"_w, "Принято"_w, "Передано"_w,
                                             "Другие причины"_w}));
  EXPECT_EQ(Form18->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(Form18->CurrentTableType, 1);
}

TEST_F(ReconcileWindowTest, TheCurrentTableSettlesEachRowIntoTheChosenCause) {
  const int row = RowOpenForAllCauses();
  ASSERT_GT(row, 0);
  struct Case {
    int cause;
    int column;          // right column of table 1
    std::int32_t value;  // written for a row that shrank by 30
  } const cases[] = {{0, 9, -30}, {1, 1, 30}, {2, 2, 30}, {3, 10, -30}};
  for (const Case& c : cases) {
    SCOPED_TRACE("cause " + std::to_string(c.cause));
    ClearAllTables();
    StartReconciling();
    Form18->ComboBox1->setCurrentIndex(c.cause);
    EXPECT_EQ(DiscrepancyTarget[0], c.cause);
    FillColumn(c.cause, 999);
    WorkingSet.Left(1).At(row, 4) = 30;
    CheckProtocol.clear();
    form_->DataChanged = 0;
    Form18->SpeedButton1->click();
    for (int r = 1; r <= RowCount(1); ++r)
      EXPECT_EQ(WorkingSet.Right(1).At(r, c.column), r == row ? c.value : 0) << "row " << r;
    EXPECT_EQ(WorkingSet.Right(2).At(1, CauseColumn(2, c.cause)), 999);  // other tables wait
    EXPECT_EQ(form_->Cells[row + 2][LeftCols(1) + c.column + 1], c.value > 0 ? "3.0" : "-3.0");
    EXPECT_EQ(CheckProtocol.front(), "проверка таблицы 1"_w);
    EXPECT_EQ(CheckProtocol[CheckProtocol.size() - 1],
              "строка "_w + std::to_string(row) + " невязка =-3.0"_w);
    EXPECT_EQ(form_->DataChanged, 1);
    delete Form1;
    Form1 = nullptr;
  }
}

TEST_F(ReconcileWindowTest, AllTablesEmptyTheChosenColumnBeforeBalancing) {
  StartReconciling();
  Form18->ComboBox1->setCurrentIndex(3);
  FillColumn(3, 999);
  Form18->SpeedButton3->click();
  for (int type : RightPartTypes)
    for (int row = 1; row <= RowCount(type); ++row)
      EXPECT_EQ(WorkingSet.Right(type).At(row, CauseColumn(type, 3)), 0) << "type " << type << " row " << row;
  EXPECT_EQ(form_->DataChanged, 1);
}

TEST_F(ReconcileWindowTest, ClearingAColumnWritesNoProtocolAndKeepsTheMode) {
  for (std::uint8_t mode : {0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    StartReconciling();
    ReconcileMode = mode;
    Form18->ComboBox1->setCurrentIndex(1);
    FillColumn(1, 999);
    WorkingSet.Right(1).At(3, 3) = 5;
    DiscrepancyMatrix.Of(1).At(3, 1) = 7;
    CheckProtocol.clear();
    Form18->SpeedButton2->click();
    EXPECT_EQ(WorkingSet.Right(1).At(3, 1), 0);
    EXPECT_EQ(DiscrepancyMatrix.Of(1).At(3, 1), 0);
    EXPECT_EQ(WorkingSet.Right(1).At(3, 3), 5);
    EXPECT_EQ(WorkingSet.Right(2).At(3, 1), 999);
    EXPECT_TRUE(CheckProtocol.empty());
    EXPECT_EQ(ReconcileMode, mode);
    EXPECT_EQ(form_->DataChanged, 1);
    delete Form1;
    Form1 = nullptr;
  }
}

TEST_F(ReconcileWindowTest, ZeroingAndSignsChangeTheTablesAndMarkThemChanged) {
  StartReconciling();
  const auto [closedRow, closedCol] = RightCellOfCode(scNone);
  ASSERT_GT(closedRow, 0);
  WorkingSet.Right(1).At(closedRow, closedCol) = 12;
  Form18->SpeedButton4->click();
  EXPECT_EQ(WorkingSet.Right(1).At(closedRow, closedCol), 0);
  EXPECT_EQ(form_->DataChanged, 1);

  form_->DataChanged = 0;
  const auto [row, col] = RightCellOfCode(scIncrease);
  ASSERT_GT(row, 0);
  WorkingSet.Right(1).At(row, col) = -40;
  Form18->SpeedButton5->click();
  EXPECT_EQ(WorkingSet.Right(1).At(row, col), 40);
  EXPECT_EQ(form_->Cells[row + 2][LeftCols(1) + col + 1], "4.0");
  EXPECT_EQ(form_->DataChanged, 1);
}

TEST_F(ReconcileWindowTest, ClosedByTheWindowManagerItEndsTheReconciliationAsItsSwitchDoes) {
  StartReconciling();
  Form18->windowHandle()->close();  // Alt+F4, or a manager that ignores the missing close button
  EXPECT_FALSE(Form18->isVisible());
  EXPECT_EQ(form_->ReconcileOpen, 0);
  EXPECT_EQ(ReconcileMode, 0);
  EXPECT_EQ(Panel(2), "Увязка - Нет"_w);

  // The next typed value only records its row's discrepancy; the cause column keeps its value.
  const int row = RowOpenForAllCauses();
  ASSERT_GT(row, 0);
  WorkingSet.Right(1).At(row, CauseColumn(1, 0)) = 15;
  TypeIntoCell(LeftCols(1) + CauseColumn(1, 1) + 1, row + 2, "7");
  EXPECT_EQ(WorkingSet.Right(1).At(row, CauseColumn(1, 1)), 70);
  EXPECT_EQ(WorkingSet.Right(1).At(row, CauseColumn(1, 0)), 15);

  PressStatusBar(300);  // the switch turns it on again
  EXPECT_TRUE(Form18->isVisible());
  EXPECT_EQ(ReconcileMode, 1);
  EXPECT_EQ(Panel(2), "Увязка -  Да"_w);
}

TEST_F(ReconcileWindowTest, EveryActivationOfTheWindowSkipsTheMainWindowsNextRefresh) {
  StartReconciling();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  form_->SkipNextActivate = 0;
  Form18->activateWindow();  // the operator clicks into it from the main window
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form18));
  EXPECT_EQ(form_->SkipNextActivate, 1);
}

}  // namespace
