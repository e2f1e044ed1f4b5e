// The row balance in check and in reconciliation mode: the protocol line, the
// discrepancy matrix, the written cause column and the emptied cells of sign code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/cell_format.h"
#include "model/checks.h"
#include "model/table_store.h"
#include "platform/text.h"
#include "support/program_dir.h"

namespace {

// Marks cells the balance must leave alone; it is nonzero, so a cell reset to 0 shows up.
constexpr std::int32_t kUntouched = 99;

struct Cell {
  int Col;
  std::int32_t Value;
};

// One call of CheckRowBalance: the settings and cells before it, then the protocol and state
// expected after it. A ResolvedColumn of -1 means the call did not assign it, since the test
// presets that value.
struct BalanceCase {
  const char* Name;
  int Type;
  int Row;
  int Level;
  int Reconcile;
  int Cause;
  std::int32_t Increase;  // left column 3
  std::int32_t Decrease;  // left column 4
  std::vector<Cell> Right;
  std::vector<std::string> Lines;
  std::vector<Cell> RightAfter;        // the whole right row afterwards (unlisted cells 0)
  std::vector<Cell> DiscrepancyAfter;  // the whole matrix row afterwards (unlisted cells untouched)
  int ResolvedColumn;
};

// Ends in the discrepancy with mode decimals, so Imbalance(8, -10, 1) ends in -1.0. Going through
// FormatDiscrepancy keeps the expected line independent of the system's separator.
std::string Imbalance(int row, std::int32_t d, int mode) {
  return "строка "_w + std::to_string(row) + " невязка ="_w + FormatDiscrepancy(d, mode);
}

class CheckRowBalanceTest : public ::testing::Test {
 protected:
  // The table store is global, so it is reset on both sides of a test. dir_ is constructed before
  // SetUp and destroyed after TearDown, so it covers both resets.
  void SetUp() override { ResetTableStoreForTesting(); }
  void TearDown() override { ResetTableStoreForTesting(); }
  ScopedProgramDir dir_;
};

TEST_F(CheckRowBalanceTest, CheckAndReconciliationByCause) {
  // clang-format off
  //  name, type, row, level, reconcile mode, cause, left columns 3 and 4, right cells,
  //  protocol, right row after, discrepancy row after, resolved column
  const std::vector<BalanceCase> cases = {
      {"check: change by cause without change of the row", 1, 8, 1, 0, 0, 0, 0, {{1, 10}},
       {"строка 8 невязка =-10"_w}, {{1, 10}}, {{9, -10}}, 9},
      {"check at level 2 in tenths", 1, 8, 2, 0, 0, 0, 0, {{1, 10}}, {Imbalance(8, -10, 1)}, {{1, 10}},
       {{9, -10}}, 9},
      {"check of the stock table at level 1 in tenths", 6, 3, 1, 0, 0, 25, 0, {}, {Imbalance(3, 25, 1)}, {},
       {{8, 25}}, 8},
      {"check of the stock table at level 2 in hundredths", 6, 3, 2, 0, 0, 25, 0, {}, {Imbalance(3, 25, 2)}, {},
       {{8, 25}}, 8},
      {"check: signs by code, 0 written when the row balances", 1, 2, 1, 0, 0, 0, 0,
       {{1, 50}, {2, -20}, {5, 30}}, {}, {{1, 50}, {2, -20}, {5, 30}}, {{9, 0}}, 9},
      {"check: decrease against an increase", 1, 2, 1, 0, 0, 100, 0, {{1, 50}, {2, -20}, {5, 30}},
       {"строка 2 невязка =100"_w}, {{1, 50}, {2, -20}, {5, 30}}, {{9, 100}}, 9},
      {"check: a cell of sign code 0 is emptied", 1, 1, 1, 0, 0, 0, 0, {{3, 12}, {9, 4}},
       {"строка 1 невязка =-4"_w}, {{9, 4}}, {{9, -4}}, 9},
      {"check of table 3 stores into its column 4", 3, 5, 1, 0, 3, 0, 0, {{1, 4}}, {"строка 5 невязка =-4"_w},
       {{1, 4}}, {{4, -4}}, 4},
      {"check of table 3: decrease balanced by transferred", 3, 2, 1, 0, 0, 0, 7, {{2, 7}}, {}, {{2, 7}},
       {{4, 0}}, 4},
      {"reconcile refinement", 1, 2, 1, 1, 0, 100, 0, {{1, 80}}, {"строка 2 невязка =20"_w}, {{1, 80}, {9, 20}},
       {}, 9},
      {"reconcile transferred takes the magnitude", 1, 2, 1, 1, 2, 0, 30, {}, {"строка 2 невязка =-30"_w},
       {{2, 30}}, {}, 2},
      {"reconcile received takes the magnitude", 2, 4, 1, 1, 1, 0, 6, {}, {"строка 4 невязка =-6"_w}, {{1, 6}},
       {}, 1},
      {"reconcile other causes keeps the sign", 1, 2, 1, 1, 3, 0, 6, {}, {"строка 2 невязка =-6"_w}, {{10, -6}},
       {}, 10},
      {"reconcile writes 0 into the chosen column when the row balances", 1, 2, 1, 1, 0, 5, 0, {{9, 5}}, {}, {}, {},
       9},
      {"reconcile table 2 other causes", 2, 1, 1, 1, 3, 3, 0, {}, {"строка 1 невязка =3"_w}, {{9, 3}}, {}, 9},
      {"reconcile table 5 refinement", 5, 6, 1, 1, 0, 3, 0, {}, {"строка 6 невязка =3"_w}, {{5, 3}}, {}, 5},
      {"reconcile table 5 other causes", 5, 6, 1, 1, 3, 3, 0, {}, {"строка 6 невязка =3"_w}, {{6, 3}}, {}, 6},
      {"reconcile table 3 refinement maps to column 4", 3, 2, 1, 1, 0, 3, 0, {}, {"строка 2 невязка =3"_w},
       {{4, 3}}, {}, 4},
      {"reconcile: a code 0 cell is emptied too", 1, 1, 1, 1, 0, 0, 0, {{3, 12}}, {}, {{9, 0}}, {}, 9},
      {"reconcile with an empty list entry writes no column", 3, 2, 1, 1, 4, 3, 0, {}, {"строка 2 невязка =3"_w},
       {}, {}, 0},
      {"reconcile with the other empty entry", 1, 2, 1, 1, 5, 3, 0, {}, {"строка 2 невязка =3"_w}, {}, {}, 0},
      // A row outside the table does nothing, in either mode; the resolved column stays as it was.
      {"check of the row after the last of table 1", 1, 14, 1, 0, 0, 0, 0, {}, {}, {}, {}, -1},
      {"reconcile row 0 of table 2", 2, 0, 1, 1, 0, 0, 0, {}, {}, {}, {}, -1},
      {"check of the row after the last of the last stored table", 6, 29, 2, 0, 0, 0, 0, {}, {}, {}, {}, -1},
      {"reconcile the row after the last of table 5", 5, 7, 1, 1, 3, 0, 0, {}, {}, {}, {}, -1},
  };
  for (const BalanceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetTableStoreForTesting();
    ModelLevel = c.Level;
    ReconcileMode = static_cast<std::uint8_t>(c.Reconcile);
    // -1 is not a column, so a call that does nothing is told apart from one that resolves to 0,
    // the empty list entry.
    DiscrepancyTarget = {c.Cause, -1};
    // Every other block and matrix holds values that the balance of one row must not touch.
    for (int k = 1; k <= BlockCount; ++k) {
      const Block block = WorkingSet.Get(k);
      // The checked right block keeps the zeros of the reset, because its cells are input. The
      // left block is marked, so its columns other than 3 and 4 hold 99 and would upset the
      // balance if they were counted.
      if (k != RightBlockNo(c.Type)) std::fill_n(block.Cells(), block.CellCount(), kUntouched);
    }
    for (const int type : RightPartTypes) {
      const Block matrix = DiscrepancyMatrix.Of(type);
      std::fill_n(matrix.Cells(), matrix.CellCount(), kUntouched);
    }
    const Block left = WorkingSet.Left(c.Type);
    // A row outside the table has no left cells to set. Such cases must also list no right cells,
    // because the loop below has no guard.
    if (left.Contains(c.Row, 4)) {
      left.At(c.Row, 3) = c.Increase;
      left.At(c.Row, 4) = c.Decrease;
    }
    const Block right = WorkingSet.Right(c.Type);
    for (const Cell& cell : c.Right) right.At(c.Row, cell.Col) = cell.Value;
    const Block m = DiscrepancyMatrix.Of(c.Type);
    // Copied after the setup and right before the call, so a difference can come only from
    // CheckRowBalance. right and m are views of the live store and show the new values afterwards.
    TableSet setBefore = WorkingSet;
    DiscrepancySet matricesBefore = DiscrepancyMatrix;

    CheckRowBalance(c.Type, c.Row);

    for (int k = 1; k <= BlockCount; ++k) {
      if (k == RightBlockNo(c.Type)) continue;
      const Block block = WorkingSet.Get(k);
      EXPECT_TRUE(std::equal(block.Cells(), block.Cells() + block.CellCount(),
                             setBefore.Get(k).Cells()))
          << "block " << k << " changed";
    }
    for (const int type : RightPartTypes) {
      if (type == c.Type) continue;
      const Block matrix = DiscrepancyMatrix.Of(type);
      EXPECT_TRUE(std::equal(matrix.Cells(), matrix.Cells() + matrix.CellCount(),
                             matricesBefore.Of(type).Cells()))
          << "discrepancies of type " << type << " changed";
    }

    EXPECT_EQ(CheckProtocol, c.Lines);
    EXPECT_EQ(ErrorFound, c.Lines.empty() ? 0 : 1);
    EXPECT_EQ(DiscrepancyTarget[1], c.ResolvedColumn);
    for (int row = 1; row <= right.Rows(); ++row)
      for (int col = 1; col <= right.Cols(); ++col) {
        // Without a listed cell, a right cell is still 0 from the reset and a matrix cell still
        // holds the marker. For a row outside the table this applies to the entire block.
        std::int32_t value = 0;
        std::int32_t discrepancy = kUntouched;
        if (row == c.Row) {
          for (const Cell& cell : c.RightAfter)
            if (cell.Col == col) value = cell.Value;
          for (const Cell& cell : c.DiscrepancyAfter)
            if (cell.Col == col) discrepancy = cell.Value;
        }
        EXPECT_EQ(right.At(row, col), value) << "right cell " << row << ", " << col;
        EXPECT_EQ(m.At(row, col), discrepancy) << "discrepancy " << row << ", " << col;
      }
  }
}

// The other columns get unequal amounts, 100 against 300 and 40 against 50, which would leave a
// discrepancy if they took part.
TEST_F(CheckRowBalanceTest, OnlyLeftColumnsThreeAndFourCount) {
  ModelLevel = 1;
  const Block left = WorkingSet.Left(1);
  left.At(4, 1) = 100;
  left.At(4, 2) = 300;
  left.At(4, 5) = 40;
  left.At(4, 6) = 50;
  CheckRowBalance(1, 4);
  EXPECT_TRUE(CheckProtocol.empty());
  EXPECT_EQ(DiscrepancyMatrix.Of(1).At(4, 9), 0);
}

TEST_F(CheckRowBalanceTest, ReconciliationOfAWholeTable) {
  // Row 2 grew by 100 with 80 received; row 3 shrank by 30 with nothing recorded.
  ModelLevel = 1;
  ReconcileMode = 1;
  DiscrepancyTarget = {0, 0};
  WorkingSet.Left(1).At(2, 3) = 100;
  WorkingSet.Right(1).At(2, 1) = 80;
  WorkingSet.Left(1).At(3, 4) = 30;
  // The clear comes before the check, because a value left in the chosen column would be counted
  // and then overwritten.
  ClearRightColumn(1, 0);
  CheckTable(1);
  // 100 - 80 = 20 and 0 - 30 = -30 go into column 9, the one for cause 0 of table 1.
  EXPECT_EQ(WorkingSet.Right(1).At(2, 9), 20);
  EXPECT_EQ(WorkingSet.Right(1).At(3, 9), -30);
  // Back in check mode the written causes close both rows: 100 - 80 - 20 = 0 and -30 - (-30) = 0.
  // The protocol is emptied because the reconciliation added its own lines.
  ReconcileMode = 0;
  CheckProtocol.clear();
  for (int row = 1; row <= 13; ++row) CheckRowBalance(1, row);
  EXPECT_TRUE(CheckProtocol.empty());
}

}  // namespace
