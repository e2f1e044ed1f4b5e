// Batch sampling over the forestries of the demo region: each ticked forestry's work file
// gets both sampled years and their differences, its changes kept or taken from an
// old-layout file, and unticked lines stay untouched.
#include "database/batch_sampling.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "database/sampling.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/batch_region.h"
#include "support/program_dir.h"

namespace {

// The code before the space is what names the work file, here 11500101.013.
const std::string kFirst = "11500101 Боровое лесничество"_w;
const std::string kSecond = "11500102 Сосновское лесничество"_w;

class BatchSamplingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeBatchRegion(dir_);
    files::CreateDir(dir_.File("OLD"));
    BatchFileExt = ".013";
  }
  void TearDown() override { ResetBatchRegion(); }
  std::string WorkFile(const std::string& code) const {
    return files::JoinPath(Settings.RezDir, code + ".013");
  }
  // The work file of one forestry sampled alone, the way the main window's sampling does it.
  static std::string SampledAlone(const std::string& code, const TableSet& rightParts) {
    // Sampling works through globals, so the table store is reset before the comparison. The
    // folders and the key field are not set here, so this has to be called after Run, which sets
    // them.
    ResetTableStoreForTesting();
    WorkingSet = rightParts;
    // Only the right parts, the changes, are input; left cells in rightParts, such as the typed
    // value of WithChanges, must not reach the result.
    WorkingSet.ClearLeftParts();
    SampleKeyValue = code;
    // Column 1 takes the previous year and column 2 the accounting year; the differences need
    // both, so they come after the loop.
    for (std::uint8_t column : {1, 2}) {
      SampleColumn = column;
      SampleDatabase();
    }
    ComputeDifferences();
    return WorkFileBytes(WorkingSet);
  }
  // The callback runs once per line, also for unticked and blank ones, so the result is the number
  // of lines gone through.
  int Run(const std::vector<BatchLine>& lines, const BatchSamplingOptions& options = {}) {
    int done = 0;
    SampleForestryBatch(lines, options, [&] { ++done; });
    return done;
  }
  // The old layout: the current one with both type-3 blocks cut to their first 11 rows.
  static std::string OldLayoutBytes(TableSet set) {
    std::string bytes;
    for (int k = 1; k <= BlockCount; ++k) {
      const Block block = set.Get(k);
      // Leaving out the trailing rows is enough for the cut, since the cells lie row by row, 4
      // bytes each.
      const int rows = (k == LeftBlockNo(3) || k == RightBlockNo(3)) ? OldType3Rows : block.Rows();
      bytes.append(reinterpret_cast<const char*>(block.Cells()),
                   static_cast<std::size_t>(rows * block.Cols() * 4));
    }
    // Checks the helper itself: one block of the wrong length would shift the blocks behind it.
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(OldWorkFileSize));
    return bytes;
  }
  static TableSet WithChanges(std::int32_t value) {
    TableSet set;
    for (int type : RightPartTypes) set.Right(type).At(1, 1) = value;
    set.Left(1).At(1, 5) = value;  // a typed change over the period, emptied by the derivation
    return set;
  }

  ScopedProgramDir dir_;
};

TEST_F(BatchSamplingTest, TickedForestriesGetBothYearsAndTheirDifferences) {
  EXPECT_EQ(Run({{kFirst, true}, {kSecond, true}}), 2);
  EXPECT_EQ(SampleDir1, dir_.File("Sylvar12_11/5000"));
  EXPECT_EQ(SampleDir2, dir_.File("Sylvar13_11/5000"));
  EXPECT_EQ(SampleKeyField, "LX");
  EXPECT_EQ(FileSet, 1);
  const std::string first = files::ReadFileBytes(WorkFile("11500101"));
  const std::string second = files::ReadFileBytes(WorkFile("11500102"));
  EXPECT_EQ(first.size(), static_cast<std::size_t>(WorkFileSize));
  // The forestries have to differ, or a batch that mixed them up would still pass the comparisons
  // below.
  EXPECT_NE(first, second);
  EXPECT_EQ(first, SampledAlone("11500101", TableSet{}));
  EXPECT_EQ(second, SampledAlone("11500102", TableSet{}));
  TableSet read;
  FillFromWorkFileBytes(read, first);
  // Rules out two equal but empty samplings, which would satisfy the comparisons as well.
  EXPECT_GT(read.Left(1).At(1, 1), 0);
  EXPECT_GT(read.Left(1).At(1, 2), 0);
}

TEST_F(BatchSamplingTest, ChangesOfTheWorkFileAreKeptAndTheSampledColumnsReplaced) {
  TableSet before = WithChanges(77);
  // A stale value in the previous year's column, which the sampling has to overwrite while the
  // right parts keep 77.
  before.Left(1).At(1, 1) = 5;
  files::WriteFileAtomic(WorkFile("11500101"), WorkFileBytes(before));
  Run({{kFirst, true}});
  EXPECT_EQ(files::ReadFileBytes(WorkFile("11500101")), SampledAlone("11500101", WithChanges(77)));
}

TEST_F(BatchSamplingTest, OldFormatChangesReplaceTheChangesOfTheWorkFile) {
  // The first forestry has an old-layout file; the second has none and loses its changes.
  files::WriteFileAtomic(dir_.File("OLD/11500101.013"), OldLayoutBytes(WithChanges(12)));
  // The 99 in both work files must vanish: the first forestry takes 12 from its old file, the
  // second ends with no changes.
  TableSet changed = WithChanges(99);
  for (const char* code : {"11500101", "11500102"})
    files::WriteFileAtomic(WorkFile(code), WorkFileBytes(changed));

  Run({{kFirst, true}, {kSecond, true}}, {true, dir_.File("OLD")});

  TableSet expectedFirst = WithChanges(12);
  expectedFirst.Right(3).Clear();  // the old type-3 blocks are set aside
  EXPECT_EQ(files::ReadFileBytes(WorkFile("11500101")), SampledAlone("11500101", expectedFirst));
  EXPECT_EQ(files::ReadFileBytes(WorkFile("11500102")), SampledAlone("11500102", TableSet{}));
}

TEST_F(BatchSamplingTest, UntickedAndBlankLinesAreNotTouched) {
  const std::string untouched = "untouched";
  files::WriteFileAtomic(WorkFile("11500102"), untouched);
  // All four lines count as steps, though only kFirst is sampled.
  EXPECT_EQ(Run({{kSecond, false}, {"", true}, {" ", true}, {kFirst, true}}), 4);
  EXPECT_EQ(files::ReadFileBytes(WorkFile("11500102")), untouched);
  // A blank line must not leave a file named by the extension alone.
  EXPECT_EQ(files::FindFiles(Settings.RezDir, "*"),
            (std::vector<std::string>{"11500101.013", "11500102.013"}));
  EXPECT_EQ(Run({}), 0);
}

TEST_F(BatchSamplingTest, AFileErrorEndsTheBatchAfterTheForestriesBeforeIt) {
  const std::string third = "11500201 Национальный парк"_w;
  // The file has the full size and stays readable, so it is writing it that has to fail.
  files::WriteFileAtomic(WorkFile("11500102"), std::string(WorkFileSize, 0));
  std::filesystem::permissions(files::SystemPath(WorkFile("11500102")), std::filesystem::perms::owner_read);
  try {
    Run({{kFirst, true}, {kSecond, true}, {third, true}});
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "File access denied");
  }
  // The first forestry's result stays on disk, and the third is never reached.
  EXPECT_TRUE(files::FileExists(WorkFile("11500101")));
  EXPECT_FALSE(files::FileExists(WorkFile("11500201")));
}

TEST_F(BatchSamplingTest, WorkFilesAreFoundOnlyForSafeCodesThatHaveOne) {
  files::WriteFileAtomic(WorkFile("11500102"), "x");
  EXPECT_FALSE(BatchWorkFileExists(kFirst));
  EXPECT_TRUE(BatchWorkFileExists(kSecond));
  // Path parts in the code are refused, though 11500102.013 itself exists.
  EXPECT_FALSE(BatchWorkFileExists("../REZ/11500102"));
}

}  // namespace
