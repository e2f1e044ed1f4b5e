/*
 * Checks the text of table cells and of discrepancies against fixed tables of integers and
 * expected strings. A stored integer is shown in whole units, tenths or hundredths; type, level
 * and row choose this for a cell, a mode for a discrepancy. The decimal separator is shared state,
 * so the test that sets it goes back to the system's at the end.
 */
#include "model/cell_format.h"

#include <gtest/gtest.h>

#include "platform/locale_info.h"

namespace {

struct CellCase {
  int type, level, row;
  std::int32_t value;
  const char* text;
};

TEST(FormatCellTest, ScalesByTypeLevelAndRow) {
  // Scaled values are right-aligned in nine characters and a longer one is not cut; whole numbers
  // get no padding. In type 4 the row picks the scale: at level 1, 15 is 1.5 in row 1, 0.15 in row
  // 3 and 15 in row 6. Zero, an unknown type and row 10 of type 4 give an empty text.
  const CellCase cases[] = {
      {1, 1, 1, 0, ""},
      {6, 2, 1, 0, ""},
      {4, 1, 3, 0, ""},
      {1, 1, 1, 7, "7"},
      {1, 2, 1, 7, "      0.7"},
      {3, 2, 25, -1234, "   -123.4"},
      {2, 1, 5, -42, "-42"},
      {6, 1, 1, 123, "     12.3"},
      {6, 2, 1, 1234, "    12.34"},
      {5, 2, 1, -5, "     -0.5"},
      {4, 1, 1, 15, "      1.5"},
      {4, 1, 3, 15, "     0.15"},
      {4, 1, 6, 15, "15"},
      {4, 1, 9, 15, "      1.5"},
      {4, 2, 1, 15, "     0.15"},
      {4, 2, 4, -7, "    -0.07"},
      {4, 2, 8, 15, "15"},
      {4, 2, 9, 15, "      1.5"},
      {4, 1, 10, 15, ""},
      {7, 1, 1, 15, ""},
      {0, 2, 1, 15, ""},
      {1, 3, 1, 7, "      0.7"},
      {1, 2, 1, 1234567890, "123456789.0"},
      {6, 2, 1, -2147483647 - 1, "-21474836.48"},
  };
  for (const CellCase& c : cases)
    EXPECT_EQ(FormatCell(c.type, c.level, c.row, c.value), c.text)
        << "type " << c.type << " level " << c.level << " row " << c.row << " value " << c.value;
}

struct DiscrepancyCase {
  std::int32_t value;
  int mode;
  const char* point;  // with '.' as the separator
  const char* comma;  // with ',' as the separator
};

TEST(FormatDiscrepancyTest, UsesTheSystemSeparatorAndNineSignificantDigits) {
  // Modes 0 to 2 are the number of decimals. In mode 1, 2147483647 is 214748364.7, which nine
  // significant digits round to 214748365, and .0 follows. Zero gives one blank, even in the
  // unknown mode 7.
  const DiscrepancyCase cases[] = {
      {0, 0, " ", " "},
      {0, 1, " ", " "},
      {0, 2, " ", " "},
      {0, 7, " ", " "},
      {-25, 0, "-25", "-25"},
      {-25, 1, "-2.5", "-2,5"},
      {25, 2, "0.25", "0,25"},
      {5, 2, "0.05", "0,05"},
      {25, 7, "", ""},
      {25, -1, "", ""},
      {2147483647, 0, "2147483647", "2147483647"},
      {2147483647, 1, "214748365.0", "214748365,0"},
      {2147483647, 2, "21474836.50", "21474836,50"},
      {-1234567894, 1, "-123456789.0", "-123456789,0"},
  };
  for (const char separator : {'.', ','}) {
    SetDecimalSeparatorForTesting(separator);
    for (const DiscrepancyCase& c : cases)
      EXPECT_EQ(FormatDiscrepancy(c.value, c.mode), separator == '.' ? c.point : c.comma)
          << c.value << " mode " << c.mode << " separator " << separator;
  }
  SetDecimalSeparatorForTesting(0);
}

TEST(FormatDiscrepancyTest, SystemSeparatorComesFromTheEnvironmentLocale) {
  // The tests run under LC_ALL=C.UTF-8, whose separator is the point.
  SetDecimalSeparatorForTesting(0);
  EXPECT_EQ(DecimalSeparator(), '.');
  EXPECT_EQ(FormatDiscrepancy(-25, 1), "-2.5");
}

}  // namespace
