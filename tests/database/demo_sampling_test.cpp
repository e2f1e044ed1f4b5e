// Sampling the demo installation: every total of the sampled tables equals the sum of its
// parts, and the derived per-hectare cells are those of a real forest.
#include <gtest/gtest.h>

#include "database/sampling.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "platform/files.h"
#include "support/program_dir.h"

namespace {

// Builds a complete demo installation for each test and samples it through the program's global
// settings. The checks then read the finished cells from WorkingSet.
class DemoSamplingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings, sampling state and tables are global and outlive a test, so they are reset both
    // before and after each one.
    ResetSettingsForTesting();
    ResetSamplingForTesting();
    ResetTableStoreForTesting();
    demo::DemoOptions options;
    options.Forestries = 3;
    options.RecordsPerForestry = 300;  // with breakdown records the catalogue does not read
    demo::MakeDemoInstallation(dir_.Path(), options);
    ProgramDir = demo::DemoProgramFolder(dir_.Path());
  }
  void TearDown() override {
    ResetSettingsForTesting();
    ResetSamplingForTesting();
    ResetTableStoreForTesting();
    ProgramDir.clear();
  }
  // Both folders are set before the first pass. Column 1 is sampled first and column 2 second; the
  // second pass leaves column 1 as it was, so both years can be compared afterwards.
  void SampleBothYears(const std::string& keyField, const std::string& key, std::int32_t fileSet,
                       const std::string& folder) {
    SampleKeyField = keyField;
    SampleKeyValue = key;
    FileSet = fileSet;
    SampleDir1 = dir_.File("Sylvar12_11/" + folder);
    SampleDir2 = dir_.File("Sylvar13_11/" + folder);
    for (std::uint8_t column : {1, 2}) {
      SampleColumn = column;
      SampleDatabase();
    }
  }
  static std::int64_t V(int type, int row, int col) { return WorkingSet.Left(type).At(row, col); }
  // Adds the rows first to last, both included, in 64 bits, so that the sum of 32-bit cells cannot
  // overflow.
  static std::int64_t Sum(int type, int first, int last, int col) {
    std::int64_t s = 0;
    for (int r = first; r <= last; ++r) s += V(type, r, col);
    return s;
  }
  // Needs a finished sampling pass for this column. Equalities tie a total to its parts; an upper
  // bound is used where a row is only a share of another and the remainder has no row of its own.
  void ExpectConsistent(int col) {
    SCOPED_TRACE("column " + std::to_string(col));
    // Land categories.
    EXPECT_GT(V(1, 1, col), 0);
    EXPECT_EQ(V(1, 1, col), V(1, 2, col) + V(1, 4, col) + V(1, 13, col));
    EXPECT_EQ(V(1, 4, col), Sum(1, 5, 8, col));
    EXPECT_EQ(V(1, 8, col), Sum(1, 9, 12, col));
    EXPECT_LE(V(1, 3, col), V(1, 2, col));
    // Species and age groups, area and stock.
    for (int type : {2, 6}) {
      SCOPED_TRACE("type " + std::to_string(type));
      EXPECT_GT(V(type, 1, col), 0);
      EXPECT_EQ(V(type, 1, col), V(type, 2, col) + V(type, 12, col) + V(type, 21, col));
      // Row 2 is divided twice, into rows 3 to 6 and again into rows 7 to 10. Adding both sets
      // together would count it double; rows 12 and 21 follow the same pattern.
      EXPECT_EQ(V(type, 2, col), Sum(type, 3, 6, col));
      EXPECT_EQ(V(type, 2, col), Sum(type, 7, 10, col));
      EXPECT_LE(V(type, 11, col), V(type, 10, col));
      EXPECT_EQ(V(type, 12, col), Sum(type, 13, 15, col));
      EXPECT_EQ(V(type, 12, col), Sum(type, 16, 19, col));
      EXPECT_LE(V(type, 20, col), V(type, 19, col));
      EXPECT_EQ(V(type, 21, col), Sum(type, 22, 23, col));
      EXPECT_EQ(V(type, 21, col), Sum(type, 24, 27, col));
      EXPECT_LE(V(type, 28, col), V(type, 27, col));
    }
    // The area in table 2 can be no larger than row 2 of table 1.
    EXPECT_LE(V(2, 1, col), V(1, 2, col));
    // Purpose categories.
    EXPECT_EQ(V(3, 1, col), V(1, 1, col));
    EXPECT_EQ(V(3, 1, col), V(3, 2, col) + V(3, 22, col) + V(3, 23, col));
    EXPECT_EQ(V(3, 2, col), V(3, 3, col) + V(3, 4, col) + V(3, 5, col) + V(3, 12, col));
    EXPECT_EQ(V(3, 5, col), Sum(3, 6, 11, col));
    EXPECT_EQ(V(3, 12, col), Sum(3, 13, 21, col));
    EXPECT_EQ(V(3, 25, col), V(3, 1, col) + V(3, 24, col));
    // Lands needing reforestation.
    EXPECT_EQ(V(5, 1, col), Sum(5, 2, 4, col));
    // The same total reaches the two tables by different ways, so this catches an entry that feeds
    // only one of them.
    EXPECT_EQ(V(5, 1, col), V(1, 8, col));
    EXPECT_LE(V(5, 5, col), V(5, 4, col));
    // Productivity: m3 per hectare, hundredths of m3 per hectare, tenths of a percent.
    EXPECT_GT(V(4, 1, col), V(4, 2, col));
    EXPECT_GT(V(4, 5, col), V(4, 7, col) / 2);
    for (int row : {3, 4}) {
      EXPECT_GE(V(4, row, col), 100) << row;
      EXPECT_LE(V(4, row, col), 300) << row;
    }
    for (int row : {5, 7}) {
      EXPECT_GE(V(4, row, col), 80) << row;
      EXPECT_LE(V(4, row, col), 250) << row;
    }
    for (int row : {6, 8}) {
      EXPECT_GE(V(4, row, col), 180) << row;
      EXPECT_LE(V(4, row, col), 320) << row;
    }
    // In tenths of a percent the bounds mean 70.0 to 88.0 percent.
    EXPECT_GE(V(4, 9, col), 700);
    EXPECT_LE(V(4, 9, col), 880);
  }
  // Compares column 2 with column 1, so both must have been sampled. The total may move by less
  // than one percent: for 250000 the difference has to stay below 2500.
  void ExpectPlausibleYearChange() {
    const std::int64_t total = V(1, 1, 1);
    EXPECT_LT(std::abs(V(1, 1, 2) - total), total / 100);
    EXPECT_NE(V(1, 11, 2), V(1, 11, 1));  // felling and planting change the clearcuts
    // Multiplying by 99 before dividing by 100 keeps the integer division from losing much; the
    // stock may fall by less than one percent but may grow freely.
    EXPECT_GT(V(6, 1, 2), V(6, 1, 1) * 99 / 100);
  }
  ScopedProgramDir dir_;
};

TEST_F(DemoSamplingTest, ForestrySamplesAreConsistent) {
  for (const char* code : {"11500101", "11500201", "11507601"}) {
    SCOPED_TRACE(code);
    // Clearing the tables between codes keeps a pass that stores nothing from being judged by the
    // cells of the code before.
    ResetTableStoreForTesting();
    SampleBothYears("LX", code, 1, "5000");
    ExpectConsistent(1);
    ExpectConsistent(2);
    ExpectPlausibleYearChange();
  }
  // The log may be absent or empty; only a log with content fails the test. The existence check
  // comes first, so the size is not asked of a missing file.
  EXPECT_FALSE(files::FileExists(files::JoinPath(ProgramDir, "out.err")) &&
               files::FileSize(files::JoinPath(ProgramDir, "out.err")) > 0);
}

TEST_F(DemoSamplingTest, SubjectSamplesAreConsistent) {
  // A subject is picked by another key field, from another folder and with file set 2, yet the
  // same sums must hold.
  SampleBothYears("UNIK_KOD", "9995000002", 2, "9999");
  ExpectConsistent(1);
  ExpectConsistent(2);
  ExpectPlausibleYearChange();
}

}  // namespace
