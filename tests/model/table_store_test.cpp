/*
 * Checks the shared tables: a set of eleven blocks, six left parts followed by five right parts,
 * plus discrepancy matrices shaped like the right parts. The tests write to the global sets
 * directly, run an operation and read the cells back. Table columns run on from the left part into
 * the right one, so much of the work is turning a type, row and column into a block cell.
 * FillDistinct gives cells values that tell their block, row and column, which makes a wrong
 * mapping visible. Because the tables are global, the fixture resets them after each test.
 */
#include "model/table_store.h"

#include <gtest/gtest.h>

#include "distinct_cells.h"
#include "platform/text.h"

namespace {

class TableStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetTableStoreForTesting(); }
};

TEST_F(TableStoreTest, BlocksFollowTheShapeTables) {
  const BlockSize expected[] = {{13, 6},  {28, 6}, {25, 4}, {9, 4}, {6, 4}, {28, 6},
                                {13, 10}, {28, 9}, {25, 4}, {6, 6}, {28, 9}};
  for (int k = 1; k <= BlockCount; ++k) {
    EXPECT_EQ(WorkingSet.Get(k).Rows(), expected[k - 1].Rows) << k;
    EXPECT_EQ(WorkingSet.Get(k).Cols(), expected[k - 1].Cols) << k;
  }
  EXPECT_EQ(SetCellCount, 1344);
  // Type 4 has no right part, so the numbers close up: types 1 to 3 use blocks 7 to 9, type 5 uses
  // 10 and type 6 uses 11.
  EXPECT_EQ(RightBlockNo(5), 10);
  EXPECT_EQ(WorkingSet.Right(4).CellCount(), 0);
  // Pointer arithmetic works here because the matrices share one run of cells: those of types 2, 3
  // and 5 take 252 + 100 + 36 = 388 cells before type 6 begins.
  EXPECT_EQ(DiscrepancyMatrix.Of(6).Cells(), DiscrepancyMatrix.Of(2).Cells() + 28 * 9 + 25 * 4 + 6 * 6);
}

TEST_F(TableStoreTest, GetCellMapsTableColumnsToBlocks) {
  // Values read as block, row, column: 70201 is block 7, row 2, column 1. Type 1 has six left
  // columns, so its column 7 lands there; type 3 has four, so its column 5 gives 92501. A type,
  // row or column out of range yields 0.
  FillDistinct(WorkingSet, 0);
  struct Case {
    int type, row, col;
    std::int32_t value;
  } const cases[] = {
      {1, 2, 6, 10206},   {1, 2, 7, 70201},  {1, 13, 16, 71310}, {1, 2, 17, 0},     {6, 3, 1, 60301},
      {6, 3, 15, 110309}, {2, 3, 15, 80309}, {3, 25, 4, 32504},  {3, 25, 5, 92501}, {3, 1, 9, 0},
      {4, 9, 4, 40904},   {4, 1, 5, 0},      {5, 6, 10, 100606}, {5, 1, 0, 0},      {0, 1, 1, 0},
      {7, 1, 1, 0},       {1, 14, 1, 0},     {2, 0, 7, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetCell(c.type, c.row, c.col), c.value) << c.type << " " << c.row << " " << c.col;
}

// Other characters are dropped before conversion, so 12.3 becomes 123 and -0.5 becomes -05, that
// is -5. A text without minus or digits leaves the cell alone, a lone minus stores 0, and a minus
// after digits ends the number. Columns 1 to 4 are not written; left columns 5 and 6, where a type
// has them, are.
TEST_F(TableStoreTest, SetCellFromTextKeepsMinusAndDigitsAndWritesOnlyEditableCells) {
  struct Case {
    const char* text;
    int type, row, col;
    std::int32_t expected;  // the cell's value afterwards; it starts at 99
  } const cases[] = {
      {"12.3", 1, 2, 7, 123},
      {" 1 234 ", 1, 2, 5, 1234},
      {"-7", 2, 28, 15, -7},
      {"-", 6, 1, 6, 0},
      {"abc", 1, 2, 7, 99},
      {"", 3, 1, 5, 99},
      {"-0.5", 5, 6, 10, -5},
      {"5", 3, 1, 4, 99},
      {"5", 1, 1, 4, 99},
      {"5", 4, 1, 3, 99},
      {"5", 5, 1, 11, 99},
      {"12-3", 3, 2, 8, 12},
      {"2147483647", 1, 1, 7, 2147483647},
      {"-2147483648", 1, 1, 7, -2147483647 - 1},
      {"99999999999999999999", 1, 1, 4, 99},  // a left column is not read at all
  };
  for (const Case& c : cases) {
    const Block left = WorkingSet.Left(c.type);
    const Block right = WorkingSet.Right(c.type);
    const bool inLeft = c.col <= LeftCols(c.type);
    const Block block = inLeft ? left : right;
    const int blockCol = inLeft ? c.col : c.col - LeftCols(c.type);
    // Column 11 of type 5 would be right column 7 of 6, so Contains is asked before At, here and
    // after the call.
    if (block.Contains(c.row, blockCol)) block.At(c.row, blockCol) = 99;
    SetCellFromText(c.text, c.type, c.row, c.col);
    if (block.Contains(c.row, blockCol)) {
      EXPECT_EQ(block.At(c.row, blockCol), c.expected) << c.text << " " << c.type << " " << c.col;
    }
  }
  // Nothing but the cells named above changed: the type-4 block and the matrices stay zero.
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(WorkingSet.Left(4).At(r, c), r == 1 && c == 3 ? 99 : 0);
  EXPECT_EQ(GetDiscrepancyCell(1, 2, 8), 0);
}

// A number that does not fit a cell raises the run-time library's conversion error with the
// characters read, and the cell keeps its value.
TEST_F(TableStoreTest, SetCellFromTextRefusesANumberThatDoesNotFit) {
  struct Case {
    const char* text;
    const char* error;
  } const cases[] = {
      {"2147483648", "'2147483648' is not a valid integer value"},
      {"-2147483649", "'-2147483649' is not a valid integer value"},
      {"3 000 000 000", "'3000000000' is not a valid integer value"},
      {"99999999999999999999", "'99999999999999999999' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    WorkingSet.Right(1).At(1, 1) = 99;
    try {
      SetCellFromText(c.text, 1, 1, 7);
      // ADD_FAILURE records the failure without leaving the test, so the remaining texts still
      // run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    EXPECT_EQ(WorkingSet.Right(1).At(1, 1), 99) << c.text;
  }
}

// A grid column is the table column plus 1. For type 1, grid column 8 is table column 7, and
// taking off the six left columns gives matrix column 1. Columns over the left part and type 4
// yield 0.
TEST_F(TableStoreTest, GetDiscrepancyCellCountsGridColumns) {
  DiscrepancyMatrix.Of(1).At(2, 1) = 11;
  DiscrepancyMatrix.Of(3).At(2, 1) = 31;
  DiscrepancyMatrix.Of(2).At(1, 9) = 29;
  DiscrepancyMatrix.Of(6).At(1, 9) = 69;
  DiscrepancyMatrix.Of(5).At(6, 6) = 56;
  struct Case {
    int type, row, gridCol;
    std::int32_t value;
  } const cases[] = {
      {1, 2, 8, 11},  {1, 2, 7, 0},  {3, 2, 6, 31}, {3, 2, 5, 0}, {2, 1, 16, 29}, {6, 1, 16, 69},
      {5, 6, 11, 56}, {5, 6, 12, 0}, {4, 1, 5, 0},  {0, 1, 8, 0}, {1, 2, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetDiscrepancyCell(c.type, c.row, c.gridCol), c.value) << c.type << " " << c.gridCol;
}

// Column 3 takes the rise from column 1 to column 2 and column 4 the fall, both without a sign:
// 100 and 130 give 30 and 0, 100 and 70 give 0 and 30. Further left columns become 0.
TEST_F(TableStoreTest, ComputeDifferencesDerivesColumnsThreeToL) {
  struct Case {
    std::int32_t col1, col2;
    std::int32_t col3, col4;
  } const cases[] = {{100, 130, 30, 0}, {100, 70, 0, 30}, {100, 100, 0, 0}, {-5, 5, 10, 0}};
  for (const Case& c : cases) {
    for (int type = 1; type <= TableTypeCount; ++type) {
      const Block left = WorkingSet.Left(type);
      // The 77 exposes a column that ComputeDifferences fails to write.
      for (int col = 3; col <= left.Cols(); ++col) left.At(2, col) = 77;
      left.At(2, 1) = c.col1;
      left.At(2, 2) = c.col2;
    }
    WorkingSet.Right(1).At(2, 1) = 5;
    DiscrepancyMatrix.Of(1).At(2, 1) = 6;
    ComputeDifferences();
    for (int type = 1; type <= TableTypeCount; ++type) {
      const Block left = WorkingSet.Left(type);
      SCOPED_TRACE(testing::Message() << "type " << type << " " << c.col1 << " " << c.col2);
      EXPECT_EQ(left.At(2, 3), c.col3);
      EXPECT_EQ(left.At(2, 4), c.col4);
      for (int col = 5; col <= left.Cols(); ++col) EXPECT_EQ(left.At(2, col), 0);
      EXPECT_EQ(left.At(2, 1), c.col1);
    }
    EXPECT_EQ(WorkingSet.Right(1).At(2, 1), 5);
    EXPECT_EQ(DiscrepancyMatrix.Of(1).At(2, 1), 6);
  }
}

// Causes 1 and 2 select the right column of that number, while 0 and 3 select the last two: 9 and
// 10 in type 1, but both 4 in type 3. Type 4 and causes outside 0 to 3 give column 0.
TEST_F(TableStoreTest, ClearRightColumnClearsTheCauseColumnAndItsDiscrepancies) {
  struct Case {
    int type, cause, column;  // column 0: nothing is cleared
  } const cases[] = {
      {1, 0, 9}, {1, 1, 1}, {1, 2, 2}, {1, 3, 10}, {2, 0, 8}, {6, 3, 9}, {3, 0, 4},
      {3, 3, 4}, {3, 1, 1}, {5, 3, 6}, {5, 0, 5},  {4, 0, 0}, {1, 4, 0}, {1, -1, 0},
  };
  for (const Case& c : cases) {
    // Filled cells are never 0, so a 0 found below comes from ClearRightColumn; the refill undoes
    // what the case before cleared.
    FillDistinct(WorkingSet, 0);
    for (const int type : RightPartTypes) {
      const Block m = DiscrepancyMatrix.Of(type);
      for (int r = 1; r <= m.Rows(); ++r)
        for (int k = 1; k <= m.Cols(); ++k) m.At(r, k) = 1;
    }
    EXPECT_EQ(CauseColumn(c.type, c.cause), c.column);
    ClearRightColumn(c.type, c.cause);
    for (const int type : RightPartTypes) {
      const Block right = WorkingSet.Right(type);
      for (int r = 1; r <= right.Rows(); ++r)
        for (int k = 1; k <= right.Cols(); ++k) {
          const bool cleared = type == c.type && k == c.column;
          ASSERT_EQ(right.At(r, k) == 0, cleared)
              << c.type << " " << c.cause << " " << type << " " << r << " " << k;
          ASSERT_EQ(DiscrepancyMatrix.Of(type).At(r, k) == 0, cleared);
        }
    }
  }
}

// NormalizeSigns makes values of codes 1 and 2 non-negative and those of code 4 non-positive,
// keeps code 3 as it is and writes 0 under code 0. ZeroInapplicableCells does only the last of
// these, so -5 under code 1 stays -5.
TEST_F(TableStoreTest, NormalizeSignsAndZeroInapplicableCellsFollowSignCodes) {
  // Type 1 row 2: right columns 1..10 have codes 1 2 1 1 4 4 4 4 3 3; row 1 column 3 has code 0.
  // Type 6 uses the codes of type 2: right column 5 is code 2.
  struct Case {
    int type, row, rightCol;
    std::int32_t before, normalized, zeroed;
  } const cases[] = {{1, 2, 1, -5, 5, -5},  {1, 2, 2, -5, 5, -5},  {1, 2, 5, 5, -5, 5}, {1, 2, 5, -5, -5, -5},
                     {1, 2, 9, -5, -5, -5}, {1, 1, 3, -5, 0, 0},   {1, 1, 3, 5, 0, 0},  {6, 1, 5, -8, 8, -8},
                     {3, 1, 3, 4, 0, 0},    {3, 2, 3, -4, -4, -4}, {5, 1, 2, -3, 3, -3}};
  // Left parts are outside both operations, so this -9 must survive.
  WorkingSet.Left(1).At(1, 1) = -9;
  for (const bool normalize : {true, false}) {
    for (const Case& c : cases) {
      WorkingSet.Right(c.type).At(c.row, c.rightCol) = c.before;
      normalize ? NormalizeSigns() : ZeroInapplicableCells();
      EXPECT_EQ(WorkingSet.Right(c.type).At(c.row, c.rightCol), normalize ? c.normalized : c.zeroed)
          << (normalize ? "normalize " : "zero ") << c.type << " " << c.row << " " << c.rightCol << " "
          << c.before;
    }
  }
  EXPECT_EQ(WorkingSet.Left(1).At(1, 1), -9);
}

TEST_F(TableStoreTest, AccumulatorCopiesAndClears) {
  FillDistinct(WorkingSet, 0);
  FillDistinct(AccumulatorSet, 500000);
  DiscrepancyMatrix.Of(5).At(1, 1) = 3;

  SaveLeftParts();
  EXPECT_EQ(AccumulatorSet.Get(6).At(28, 6), WorkingSet.Get(6).At(28, 6));
  // 570101 is 500000 + 70101, the accumulator's own value, so saving copied only left parts.
  EXPECT_EQ(AccumulatorSet.Get(7).At(1, 1), 570101);

  // ClearAllTables spares the accumulators, which lets RestoreTables bring back the saved left
  // parts together with the accumulated right ones.
  ClearAllTables();
  EXPECT_EQ(GetCell(1, 1, 1), 0);
  EXPECT_EQ(DiscrepancyMatrix.Of(5).At(1, 1), 0);
  EXPECT_EQ(AccumulatorSet.Get(7).At(1, 1), 570101);

  RestoreTables();
  EXPECT_EQ(GetCell(1, 1, 1), 10101);
  EXPECT_EQ(GetCell(1, 1, 7), 570101);

  ClearAccumulatorRightParts();
  for (int k = 7; k <= BlockCount; ++k) EXPECT_EQ(AccumulatorSet.Get(k).At(1, 1), 0) << k;
  EXPECT_EQ(AccumulatorSet.Get(1).At(1, 1), 10101);
  ClearAccumulatorLeftParts();
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(AccumulatorSet.Get(k).At(1, 1), 0) << k;
  EXPECT_EQ(GetCell(6, 28, 6), 62806);
}

// CurrentIndex counts from 0 and may lie past the end, as 2 does with two names; the result is
// then an empty text instead of a read outside the list.
TEST_F(TableStoreTest, LesobjListNameOfTheCurrentIndex) {
  TLesobjList list;
  EXPECT_EQ(list.GetCurrentObjectName(), "");
  list.Names = {"first", "second"};
  list.CurrentIndex = 1;
  EXPECT_EQ(list.GetCurrentObjectName(), "second");
  list.CurrentIndex = 2;
  EXPECT_EQ(list.GetCurrentObjectName(), "");
}

}  // namespace
