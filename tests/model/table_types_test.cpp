#include "model/table_types.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

TEST(TableTypesTest, VocabularyMatchesTheShapeOfEveryTable) {
  for (int type = 1; type <= TableTypeCount; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(static_cast<int>(RowHeadingsOf(type).size()), RowCount(type));
    // Grid columns: row code, row name, then every table column.
    EXPECT_EQ(static_cast<int>(ColumnHeadings[TabOfType(type) - 1].size()), TotalCols(type) + 2);
  }
  EXPECT_EQ(TotalCols(4), 4);
  EXPECT_EQ(RightPartIndex(4), -1);
  EXPECT_EQ(TableTitleOf(6), TableTitles[1]);
  EXPECT_EQ(&RowHeadingsOf(6), &RowHeadings[1]);
  EXPECT_EQ(RowHeadings[2][T3BalanceRows[1] - 1].Code, "30");
  EXPECT_EQ(RowHeadings[0][10].Name, "вырубки   "_w);
  EXPECT_EQ(ColumnHeadings[0][4].Line2, "         +");
  EXPECT_EQ(UnitCaptions[(2 - 1) * 2 + 1], "запас в млн м3"_w);
}

TEST(TableTypesTest, SignCodes) {
  struct Case {
    int type, row, col;
    int code;
  } const cases[] = {
      {6, 5, 12, 2}, {2, 5, 12, 2}, {3, 1, 7, 0},   {3, 2, 7, 3},  {3, 25, 8, 3}, {1, 1, 15, 3},
      {1, 2, 11, 4}, {1, 4, 13, 3}, {1, 13, 16, 3}, {1, 7, 10, 0}, {5, 6, 8, 2},  {5, 1, 5, 1},
      {1, 3, 5, 1},  {6, 28, 6, 1}, {3, 4, 4, 0},   {1, 1, 17, 0}, {1, 14, 5, 0}, {1, 0, 5, 0},
      {4, 1, 1, 0},  {4, 3, 4, 0},  {7, 1, 5, 0},   {0, 1, 5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SignTable(c.type, c.row, c.col), c.code) << c.type << " " << c.row << " " << c.col;
}

TEST(TableTypesTest, LeftColumnsOneToFourAreNeverApplicable) {
  for (const int type : RightPartTypes)
    for (int row = 1; row <= RowCount(type); ++row)
      for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(SignTable(type, row, col), 0) << type << " " << row << " " << col;
}

}  // namespace
