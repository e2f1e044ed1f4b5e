/*
 * Checks the saving and loading of the global GridColors against exact file bytes. Each test sets
 * the colours or writes the colour file, calls SaveColors or LoadColors and compares the result.
 * TearDown resets the colours, because they are global and would otherwise reach the next test.
 */
#include "model/grid_colors.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/program_dir.h"

namespace {

class GridColorsTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetGridColorsForTesting(); }
  ScopedProgramDir dir_;
};

TEST_F(GridColorsTest, DefaultsAreSavedAsFiveLines) {
  GridColors = DefaultColors;
  SaveColors(ColorFileName);
  EXPECT_EQ(files::ReadFileBytes(ColorFileName), "12632256\r\n-16777192\r\n65280\r\n65535\r\n16776960\r\n");
}

TEST_F(GridColorsTest, LoadReadsEachLineAndSkipsTheRest) {
  // Text after a number is ignored, a blank line uses up no colour, and the sixth number has
  // nowhere to go.
  files::WriteFileAtomic(ColorFileName, "  1 silver\r\n-2\r\n\r\n3\r\n4\r\n5\r\n6\r\n");
  LoadColors(ColorFileName);
  EXPECT_EQ(GridColors, (std::array<TColor, 5>{1, -2, 3, 4, 5}));
}

TEST_F(GridColorsTest, MissingFileOrShortFileKeepsTheColoursItDoesNotHold) {
  GridColors = DefaultColors;
  LoadColors(ColorFileName);
  EXPECT_EQ(GridColors, DefaultColors);

  files::WriteFileAtomic(ColorFileName, "7\r\n8");
  LoadColors(ColorFileName);
  EXPECT_EQ(GridColors, (std::array<TColor, 5>{7, 8, clLime, clYellow, clAqua}));
}

TEST_F(GridColorsTest, LineThatIsNotANumberRaisesAndChangesNothing) {
  GridColors = DefaultColors;
  // Two good lines come first, so a load that stored line by line would leave 1 and 2 behind.
  files::WriteFileAtomic(ColorFileName, "1\r\n2\r\nyellow\r\n4\r\n5\r\n");
  try {
    LoadColors(ColorFileName);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "Invalid numeric input");
  }
  EXPECT_EQ(GridColors, DefaultColors);
}

}  // namespace
