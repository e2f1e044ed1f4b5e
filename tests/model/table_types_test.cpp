/*
 * Pins the constant vocabulary of the six table types: shapes, titles, row and column headings,
 * unit captions and the sign code of a cell. Type 6 has no title or row headings of its own and
 * shares those of type 2. Texts are compared exactly, blanks included, and no test here changes
 * shared state.
 */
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
  // Balance rows are numbered from 1, hence the - 1 to index the headings.
  EXPECT_EQ(RowHeadings[2][T3BalanceRows[1] - 1].Code, "30");
  EXPECT_EQ(RowHeadings[0][10].Name, "вырубки   "_w);
  EXPECT_EQ(ColumnHeadings[0][4].Line2, "         +");
  // Captions come in pairs of area and stock, so the stock caption of the second pair is at (2 -
  // 1) * 2 + 1 = 3.
  EXPECT_EQ(UnitCaptions[(2 - 1) * 2 + 1], "запас в млн м3"_w);
}

// The texts whose leading, trailing or lone blanks are part of what the grid shows.
TEST(TableTypesTest, HeadingAndRowTextsKeepTheirBlanks) {
  const std::string blank = " ";
  const std::string noText;
  struct Case {
    int tab, gridCol, line;
    std::string text;
  } const headings[] = {
      {1, 1, 1, "Показатели "_w},
      {1, 1, 2, noText},
      {1, 2, 1, "на 01.01 "_w},
      {1, 3, 2, noText},
      {1, 5, 2, std::string(11, ' ') + "-"},
      {1, 8, 2, blank},
      {1, 9, 2, blank},
      {1, 15, 1, blank},
      {2, 1, 2, "площ./запас - щелчком мыши"_w},
      {2, 4, 2, std::string(8, ' ') + "+"},
      {2, 5, 2, std::string(10, ' ') + "-"},
      {2, 13, 2, blank},
      {2, 14, 1, "Изм.возр. "_w},
      {3, 1, 1, noText},
      {3, 2, 1, "на 01.01 "_w},
      {3, 3, 2, blank},
      {3, 4, 2, std::string(10, ' ') + "+"},
      {3, 5, 2, std::string(10, ' ') + "-"},
      {4, 1, 1, blank},
      {4, 2, 1, "на 01.01"_w},
      {4, 3, 2, blank},
      {4, 4, 2, std::string(10, ' ') + "+"},
      {4, 5, 2, std::string(10, ' ') + "-"},
      {5, 1, 1, blank},
      {5, 3, 1, "на 01.01"_w},
      {5, 4, 2, std::string(9, ' ') + "+"},
      {5, 5, 2, std::string(10, ' ') + "-"},
      {5, 0, 1, "№№"_w},
      {5, 0, 2, "п/п"_w},
  };
  for (const Case& c : headings) {
    // tab counts from 1 but gridCol from 0, because grid column 0 is the row code.
    const ColumnHeading& h = ColumnHeadings[c.tab - 1][c.gridCol];
    EXPECT_EQ(c.line == 1 ? h.Line1 : h.Line2, c.text) << "tab " << c.tab << " column " << c.gridCol;
  }
  EXPECT_EQ(RowHeadings[0][11].Name, "прогалины "_w);
  EXPECT_EQ(RowHeadings[4][0].Name, "Всего  земель, нужд. в лесовосст."_w);
  EXPECT_EQ(UnitCaptions, (std::array<std::string, 4>{"площадь в га"_w, "запас в тыс. м3"_w,
                                                      "площадь в тыс.га"_w, "запас в млн м3"_w}));
}

// Columns are counted across both parts: column 11 of type 1 is right column 5, with code 4. A
// type, row or column out of range has code 0, just like a cell that does not apply.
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

// Code 0 does not mean that these columns get emptied: NormalizeSigns and ZeroInapplicableCells
// work on right parts and leave left cells as they are.
TEST(TableTypesTest, LeftColumnsOneToFourAreNeverApplicable) {
  for (const int type : RightPartTypes)
    for (int row = 1; row <= RowCount(type); ++row)
      for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(SignTable(type, row, col), 0) << type << " " << row << " " << col;
}

}  // namespace
