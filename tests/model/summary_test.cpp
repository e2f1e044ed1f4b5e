// Summary accumulation over real work files, rounding into subject units.
#include "model/summary.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "support/program_dir.h"

namespace {

// Clears the program-wide tables before and after each test, because AccumulateWorkFile adds to
// AccumulatorSet and overwrites WorkingSet; leftovers would enter the next sum.
class SummaryTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTableStoreForTesting(); }
  void TearDown() override { ResetTableStoreForTesting(); }

  // A work file whose cell i (counted over the whole set) holds base + i.
  std::string WriteNumberedFile(const std::string& name, std::int32_t base,
                                std::size_t length = WorkFileSize) {
    TableSet set;
    for (int k = 1; k <= BlockCount; ++k) {
      const Block block = set.Get(k);
      for (int i = 0; i < block.CellCount(); ++i) block.Cells()[i] = base + BlockCellOffset(k) + i;
    }
    const std::string path = dir_.File(name);
    // The full byte image is built first and then cut, so a short file has the same numbers as a
    // full one up to its end.
    files::WriteFileAtomic(path, WorkFileBytes(set).substr(0, length));
    return path;
  }

  static std::int32_t SetCell(TableSet& set, int block, int i) { return set.Get(block).Cells()[i]; }

  ScopedProgramDir dir_;
};

// The ends of the int range matter here: INT_MAX / 100 is 21474836.47 and rounds down, while
// adding the half, 50, before dividing would overflow a 32-bit int. Negative values mirror
// positive ones, so -150 gives -2 and not -1.
TEST(RoundDivTest, RoundsHalfAwayFromZero) {
  struct Case {
    std::int32_t Value;
    std::int32_t Expected;
  };
  for (const Case& c : {Case{149, 1},
                        {150, 2},
                        {49, 0},
                        {50, 1},
                        {-149, -1},
                        {-150, -2},
                        {-50, -1},
                        {-49, 0},
                        {12345, 123},
                        {12350, 124},
                        {-12350, -124},
                        {0, 0},
                        {INT_MAX, 21474836},
                        {INT_MIN, -21474836}}) {
    EXPECT_EQ(RoundDiv(c.Value, 100), c.Expected) << c.Value;
  }
}

// Right parts are divided by 100 in place, so 12345 becomes 123 and 49 becomes 0. Right(6).At(28,
// 9) is the last cell of the set, which catches a loop that stops short.
TEST_F(SummaryTest, RoundAccumulatorsTouchesOnlyRightParts) {
  AccumulatorSet.Right(1).At(1, 1) = 12345;
  AccumulatorSet.Right(6).At(28, 9) = -12350;
  AccumulatorSet.Right(5).At(6, 6) = 49;
  AccumulatorSet.Left(1).At(1, 1) = 12345;
  RoundAccumulators();
  EXPECT_EQ(AccumulatorSet.Right(1).At(1, 1), 123);
  EXPECT_EQ(AccumulatorSet.Right(6).At(28, 9), -124);
  EXPECT_EQ(AccumulatorSet.Right(5).At(6, 6), 0);
  EXPECT_EQ(AccumulatorSet.Left(1).At(1, 1), 12345);
}

TEST_F(SummaryTest, RightPartsAddUpAndLeftPartsOnlyOnRequest) {
  const std::string path = WriteNumberedFile("A.013", 1);
  AccumulatorSet.Left(2).At(3, 4) = -7;  // the object's own left parts, saved by the caller

  EXPECT_TRUE(AccumulateWorkFile(path));
  EXPECT_TRUE(AccumulateWorkFile(path));

  TableSet file;
  FillFromWorkFileBytes(file, files::ReadFileBytes(path));
  for (int k = 1; k <= BlockCount; ++k)
    for (int i = 0; i < BlockSizes[k - 1].Rows * BlockSizes[k - 1].Cols; ++i) {
      // Blocks 1 to 6 are left parts, the rest right parts. Two reads double the right cells,
      // while left ones keep what they had: the -7 at row 3, column 4 of a six-column block is
      // cell 2 * 6 + 3 = 15.
      const bool right = k > TableTypeCount;
      EXPECT_EQ(SetCell(AccumulatorSet, k, i),
                right ? 2 * SetCell(file, k, i) : (k == 2 && i == 2 * 6 + 3 ? -7 : 0))
          << "block " << k << " cell " << i;
      EXPECT_EQ(SetCell(WorkingSet, k, i), SetCell(file, k, i)) << "block " << k << " cell " << i;
    }

  ClearAccumulatorRightParts();
  ClearAccumulatorLeftParts();
  // With the sums cleared and this flag set, one file added to zeros must give back that file in
  // both parts, so whole byte images can be compared.
  SumLeftParts = 1;
  EXPECT_TRUE(AccumulateWorkFile(path));
  EXPECT_EQ(WorkFileBytes(AccumulatorSet), WorkFileBytes(file));
}

// Cells that a short file lacks count as zero: the previous file's values are not added
// again, and the caller learns that the file was short.
TEST_F(SummaryTest, ShortFileAddsNothingBeyondItsEnd) {
  const std::string full = WriteNumberedFile("A.013", 1000);
  const std::string shortFile = WriteNumberedFile("B.013", 1, 5000);
  SumLeftParts = 1;
  // The full file goes first so that WorkingSet holds its values when the short one is read. Cell
  // 158 of block 11 must end as 1000 + 1092 + 158 = 2250, not twice that; cell 157 gets 2249 +
  // 1250 = 3499.
  EXPECT_TRUE(AccumulateWorkFile(full));
  EXPECT_FALSE(AccumulateWorkFile(shortFile));

  const Block last = WorkingSet.Right(6);
  const int firstMissing = (5000 - BlockCellOffset(11) * 4) / 4;  // 158 cells of block 11 are in the file
  EXPECT_EQ(last.Cells()[firstMissing - 1], 1 + BlockCellOffset(11) + firstMissing - 1);
  EXPECT_EQ(last.Cells()[firstMissing], 0);
  EXPECT_EQ(AccumulatorSet.Right(6).Cells()[firstMissing - 1],
            (1000 + BlockCellOffset(11) + firstMissing - 1) + (1 + BlockCellOffset(11) + firstMissing - 1));
  EXPECT_EQ(AccumulatorSet.Right(6).Cells()[firstMissing], 1000 + BlockCellOffset(11) + firstMissing);
  EXPECT_EQ(AccumulatorSet.Right(6).At(28, 9), 1000 + SetCellCount - 1);
}

TEST_F(SummaryTest, EmptyFileReplacesWorkingSetWithZeros) {
  const std::string empty = dir_.File("E.013");
  files::WriteFileAtomic(empty, "");
  // This 5 would show up below, in the sum too, if an empty file left the tables alone.
  WorkingSet.Right(1).At(1, 1) = 5;
  EXPECT_FALSE(AccumulateWorkFile(empty));
  EXPECT_EQ(WorkingSet.Right(1).At(1, 1), 0);
  EXPECT_EQ(AccumulatorSet.Right(1).At(1, 1), 0);
}

TEST_F(SummaryTest, MissingFileRaisesAndKeepsSums) {
  AccumulatorSet.Right(1).At(1, 1) = 5;
  try {
    // Unlike an empty or short file, a missing one is not reported by false: the call throws, and
    // does so before it changes the sums.
    AccumulateWorkFile(dir_.File("missing.013"));
    FAIL() << "no error raised";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  EXPECT_EQ(AccumulatorSet.Right(1).At(1, 1), 5);
}

}  // namespace
