// The vocabulary of the six dynamics tables: shapes, rows, heading lines, titles, unit
// captions and the sign code of every cell. All of it is constant data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A table type is 1 to 6: 1 land categories, 2 species and age groups (area), 3 purpose
// and protection categories, 4 productivity, 5 lands needing reforestation, 6 species and
// age groups (growing stock). Tabs "01" to "05" show types 1 to 5; type 6 is the stock
// view of tab "02" and shares the rows, headings and sign codes of type 2.
inline constexpr int TableTypeCount = 6;
inline constexpr int TabCount = 5;
inline constexpr int RightPartCount = 5;

struct TableSize {
  int Cols;
  int Rows;
};

// (columns, rows) of the left parts of types 1 to 6.
inline constexpr std::array<TableSize, TableTypeCount> LeftSizes = {
    {{6, 13}, {6, 28}, {4, 25}, {4, 9}, {4, 6}, {6, 28}}};
// (columns, rows) of the right parts, in the order of types 1, 2, 3, 5, 6.
inline constexpr std::array<TableSize, RightPartCount> RightSizes = {
    {{10, 13}, {9, 28}, {4, 25}, {6, 6}, {9, 28}}};

// The types that have a right part, in the order of RightSizes.
inline constexpr std::array<int, RightPartCount> RightPartTypes = {1, 2, 3, 5, 6};

inline constexpr bool IsTableType(int type) { return type >= 1 && type <= TableTypeCount; }

// Position of a type's right part in RightSizes (0..4), or -1 for type 4 and unknown types.
constexpr int RightPartIndex(int type) {
  for (int i = 0; i < RightPartCount; ++i)
    if (RightPartTypes[i] == type) return i;
  return -1;
}

// L, R and the row count of a type; 0 for a type outside 1..6 (R is 0 for type 4).
constexpr int LeftCols(int type) { return IsTableType(type) ? LeftSizes[type - 1].Cols : 0; }
constexpr int RightCols(int type) {
  return RightPartIndex(type) < 0 ? 0 : RightSizes[RightPartIndex(type)].Cols;
}
constexpr int RowCount(int type) { return IsTableType(type) ? LeftSizes[type - 1].Rows : 0; }
constexpr int TotalCols(int type) { return LeftCols(type) + RightCols(type); }

// The tab (1..5) that shows a type: type 6 is shown on tab 2.
constexpr int TabOfType(int type) { return type == 6 ? 2 : type; }

// Rows of type 3 whose column-7 values must balance (codes "02", "30" and "40").
inline constexpr std::array<int, 3> T3BalanceRows = {2, 22, 23};

struct RowHeading {
  std::string Code;
  std::string Name;
};

// (code, name) of every row of tabs 1 to 5, in row order; index tab - 1.
extern const std::array<std::vector<RowHeading>, TabCount> RowHeadings;

struct ColumnHeading {
  std::string Line1;
  std::string Line2;
};

// The two heading lines of every grid column of tabs 1 to 5 (grid column 0 the row codes,
// 1 the row names, c + 1 table column c); index tab - 1.
extern const std::array<std::vector<ColumnHeading>, TabCount> ColumnHeadings;

// Titles of tabs 1 to 5; index tab - 1.
extern const std::array<std::string, TabCount> TableTitles;

// Unit captions; index (level - 1) * 2, plus 1 for growing stock.
extern const std::array<std::string, 4> UnitCaptions;

// The rows and the title of a type (type 6 takes those of type 2).
const std::vector<RowHeading>& RowHeadingsOf(int type);
const std::string& TableTitleOf(int type);

// Sign codes of a cell: 0 not applicable, 1 increase, 2 decrease, 3 either sign,
// 4 decrease stored as a negative number.
enum SignCode : std::uint8_t { scNone = 0, scIncrease = 1, scDecrease = 2, scEither = 3, scNegative = 4 };

// The sign code of cell (row, column) of a type, columns numbered 1..L+R; type 6 uses the
// codes of type 2. Type 4, an unknown type and a cell outside the table give 0.
std::uint8_t SignTable(int type, int row, int col);
