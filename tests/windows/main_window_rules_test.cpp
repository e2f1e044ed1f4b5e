/*
 * Checks the rules behind the main window as plain function calls, with no window created: typed
 * cell text, status bar presses, selector lines, grid texts, column hints and the column widths
 * file. Most rules get their input as arguments. The object list and the grid texts also read the
 * global Settings and WorkingSet, so their fixtures reset that state before and after each test.
 * The widths tests write and read a real file in a directory held by ScopedProgramDir.
 */
#include "ui/main_window_rules.h"

#include <gtest/gtest.h>

#include "model/settings.h"
#include "model/table_store.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"

namespace {

struct TypedCase {
  const char* typed;
  int decimalsMode;
  std::uint8_t signCode;
  const char* expected;
};

// Runs typed text through separator, sign and decimals handling in one call. For "-3,1" with mode
// 2 and code 3 the leading minus stays, the comma becomes a point and one zero is added: "-3.10".
// With one or two decimals an empty text becomes ".0" or ".00", while ",5" does get a leading
// zero: "0.5".
TEST(CellEntryRule, TypedTextBecomesTheStoredText) {
  const TypedCase cases[] = {
      // Area tables at level 1: whole numbers; the first separator cuts, the point stays.
      {"1 234", 0, 1, "1234"},
      {"12,5", 0, 1, "12."},
      {"1,234", 0, 1, "1."},
      {"-7", 0, 1, "7"},
      {"1a2b", 0, 2, "12"},
      {"", 0, 3, ""},
      // Area tables at level 2 and the stock table at level 1: one decimal.
      {"12", 1, 1, "12.0"},
      {"12,57", 1, 1, "12.5"},
      {",5", 1, 1, "0.5"},
      {"12.", 1, 1, "12.0"},
      {"", 1, 1, ".0"},
      {"1.2.3", 1, 1, "1.2"},
      // The stock table at level 2: two decimals.
      {"3", 2, 1, "3.00"},
      {"3.", 2, 1, "3.00"},
      {"3,1", 2, 1, "3.10"},
      {"3,456", 2, 1, "3.45"},
      {"", 2, 2, ".00"},
      // Signs by code: 3 keeps a leading minus, 4 always negative, 1 and 2 never.
      {"25", 0, 4, "-25"},
      {"-25", 1, 4, "-25.0"},
      {"-7", 0, 3, "-7"},
      {"7-", 0, 3, "7"},
      {"-3,1", 2, 3, "-3.10"},
      {"-7", 0, 2, "7"},
      // A mode outside 0 to 2 leaves the digits alone.
      {"12,345", 3, 1, "12.345"},
  };
  // The sign code is cast to int for the message, as a std::uint8_t would print as a character.
  for (const TypedCase& c : cases)
    EXPECT_EQ(NormalisedCellText(c.typed, c.decimalsMode, c.signCode), c.expected)
        << "typed '" << c.typed << "' mode " << c.decimalsMode << " code " << int(c.signCode);
}

TEST(CellEntryRule, FixDecimalsCutsWithoutRoundingAndLeavesVeryLongFractionsAtTwo) {
  // With "7." in front this makes 102 characters: cutting to one decimal still works, but with two
  // the text comes back whole.
  const std::string hundred(100, '9');
  struct Case {
    std::string x;
    int n;
    std::string expected;
  } const cases[] = {
      {"7", 1, "7.0"},
      {"7", 2, "7.00"},
      {"7.", 1, "7.0"},
      {"7.", 2, "7.00"},
      {"7.5", 1, "7.5"},
      {"7.5", 2, "7.50"},
      {"7.59", 1, "7.5"},
      {"7.59", 2, "7.59"},
      {"7.599", 2, "7.59"},
      {"7." + hundred, 1, "7.9"},
      {"7." + hundred, 2, "7." + hundred},
  };
  for (const Case& c : cases) {
    const std::size_t point = c.x.find('.');
    // FixDecimals takes the position of the point counted from 1, with 0 for no point: "7.5" gives
    // 2, "7" gives 0.
    const std::size_t p = point == std::string::npos ? 0 : point + 1;
    EXPECT_EQ(FixDecimals(c.x, c.n, p), c.expected) << c.x.substr(0, 8) << " n=" << c.n;
  }
}

TEST(StatusBarRule, PressesActByTheirXRangesNotByThePanelBorders) {
  // The neighbouring pairs 150/151, 250/251, 332/333 and 443/444 pin the borders; both ends of a
  // range belong to it.
  const std::pair<int, StatusSwitch> cases[] = {
      {0, StatusSwitch::None},        {150, StatusSwitch::None},      {151, StatusSwitch::Level},
      {250, StatusSwitch::Level},     {251, StatusSwitch::Reconcile}, {330, StatusSwitch::Reconcile},
      {332, StatusSwitch::Reconcile}, {333, StatusSwitch::Check},     {420, StatusSwitch::Check},
      {443, StatusSwitch::Check},     {444, StatusSwitch::None},
  };
  for (const auto& [x, expected] : cases) EXPECT_EQ(StatusSwitchAt(x), expected) << "x = " << x;
}

class ObjectListRule : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettingsForTesting(); }
  void TearDown() override { ResetSettingsForTesting(); }

  // The index is appended to a seven-digit prefix, so codes keep eight digits for a count up to
  // 10; the fourth entry is "11010103".
  static void AddForestries(int count) {
    for (int i = 0; i < count; ++i)
      Settings.ForestryList.push_back(
          {1, "1101010" + std::to_string(i), '1', "Лесничество "_w + std::to_string(i)});
  }
};

TEST_F(ObjectListRule, ForestryLevelSelectsTheCurrentObjectsLineOrNone) {
  AddForestries(4);
  // The kind '4' keeps this entry out of the lines, so its code selects nothing further down
  // although Settings holds it.
  Settings.ForestryList.push_back({1, "11010199", '4', "Не лесничество"_w});
  // The second argument is the kept subject position. At forestry level it is handed back
  // unchanged (7) while the line is found by the code.
  const ObjectListing four = ObjectListOf(1, 7, "11010103");
  EXPECT_EQ(four.Lines, (std::vector<std::string>{"11010100 Лесничество 0"_w, "11010101 Лесничество 1"_w,
                                                  "11010102 Лесничество 2"_w, "11010103 Лесничество 3"_w}));
  EXPECT_EQ(four.Selected, 3);
  EXPECT_EQ(four.SubjectIndex, 7);

  // A current object that the list does not hold (a subject, another subject's forestry, no
  // code) selects no line.
  EXPECT_EQ(ObjectListOf(1, 0, "11010000").Selected, -1);
  EXPECT_EQ(ObjectListOf(1, 0, "11010199").Selected, -1);
  EXPECT_EQ(ObjectListOf(1, 0, "").Selected, -1);
}

TEST_F(ObjectListRule, SubjectLevelFindsTheCurrentObjectAndLeavesOutThirdListZeros) {
  Settings.SubjectList = {{1, "11010000", "Первый субъект"_w}, {1, "11020000", "Второй субъект"_w}};
  // Characters 5 and 6 of the code decide here: "11030000" has "00" and is left out, "11030500"
  // has "05" and stays. The subjects' own codes have "00" there too, yet they are listed, so the
  // filter applies to this list alone.
  Settings.ThirdOrgList = {
      {1, "11030000", "Нули в 5 и 6"_w}, {1, "11031200", "Учреждение"_w}, {1, "11030500", "Ещё одно"_w}};
  const std::vector<std::string> lines = {"11010000 Первый субъект"_w, "11020000 Второй субъект"_w,
                                          "11031200 Учреждение"_w, "11030500 Ещё одно"_w};

  const ObjectListing found = ObjectListOf(2, 0, "11020000");
  EXPECT_EQ(found.Lines, lines);
  EXPECT_EQ(found.Selected, 1);
  EXPECT_EQ(found.SubjectIndex, 1);

  // Not found: no line, and the kept position stays.
  EXPECT_EQ(ObjectListOf(2, 2, "11999999").Selected, -1);
  EXPECT_EQ(ObjectListOf(2, 2, "11999999").SubjectIndex, 2);
  EXPECT_EQ(ObjectListOf(2, 9, "").Selected, -1);
  EXPECT_EQ(ObjectListOf(2, 9, "").SubjectIndex, 9);

  // The last line that begins with the code wins.
  Settings.SubjectList.push_back({1, "11020000", "Тот же код"_w});
  EXPECT_EQ(ObjectListOf(2, 0, "11020000").Selected, 2);

  Settings.SubjectList.clear();
  Settings.ThirdOrgList.clear();
  EXPECT_EQ(ObjectListOf(2, 1, "11020000").Selected, -1);
  EXPECT_TRUE(ObjectListOf(3, 0, "").Lines.empty());
}

// A level switch whose new list does not hold the current object: forestries take the kept
// position when the list has it; subjects the kept position, else the first line.
TEST(KeptObjectLineRule, KeptPositionsOfTheLevels) {
  const struct {
    int level, count, forestryIndex, subjectIndex, line;
  } cases[] = {
      {1, 4, 3, 7, 3}, {1, 3, 3, 0, -1}, {1, 4, -1, 0, -1}, {1, 0, 0, 0, -1}, {2, 4, 0, 2, 2},
      {2, 4, 0, 9, 0}, {2, 4, 0, -1, 0}, {2, 0, 0, 0, -1},  {3, 4, 0, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.count << " lines, kept "
                                    << c.forestryIndex << "/" << c.subjectIndex);
    EXPECT_EQ(KeptObjectLine(c.level, c.count, c.forestryIndex, c.subjectIndex), c.line);
  }
}

TEST(ObjectLineRule, CodeAndNameOfASelectorLine) {
  EXPECT_EQ(LineObjectCode("11010101 Северное"_w), "11010101");
  EXPECT_EQ(LineObjectName("11010101 Северное"_w), "Северное"_w);
  // The name is cut to 99 characters; a line without a name, or an empty one, gives empty text
  // instead of an error.
  EXPECT_EQ(LineObjectName(std::string("11010101 ") + std::string(120, 'x')), std::string(99, 'x'));
  EXPECT_EQ(LineObjectCode(""), "");
  EXPECT_EQ(LineObjectName("11010101"), "");
  EXPECT_EQ(UnsavedChangesQuestion("Северное"_w, "R/1.013"),
            "Лесничество Северное    Данные редактировались!!!Записать изменения в рабочий файл? R/1.013"_w);
  EXPECT_EQ(NoWorkFileMessage("R/1.013"), "R/1.013 Данных нет. Следует произвести выборку из БД ГЛР"_w);
}

// The tables are global: values left by another test would show up in cells that are expected
// blank.
class GridTextsRule : public ::testing::Test {
 protected:
  void SetUp() override { ResetTableStoreForTesting(); }
  void TearDown() override { ResetTableStoreForTesting(); }
};

TEST_F(GridTextsRule, TabOneShowsHeadingsNumbersUnitsAndScaledValues) {
  // Three heading rows and two heading columns come first, so left cell (1, 1) lands at [3][2].
  // The right half starts after six left columns, so its cell (2, 1) lands at [4][8].
  WorkingSet.Left(1).At(1, 1) = 7;
  WorkingSet.Right(1).At(2, 1) = 1234;
  // The unit caption passed is empty, yet the area heading appears: on this tab the level chooses
  // it.
  const Matrix1 level1 = GridTexts({1, 0, 1, "", "2012 года"_w, "2013 года"_w});
  ASSERT_EQ(level1.size(), 16u);
  ASSERT_EQ(level1[0].size(), 18u);
  EXPECT_EQ(level1[0][0], "№№"_w);
  EXPECT_EQ(level1[1][0], "п/п"_w);
  EXPECT_EQ(level1[0][8], "Принято"_w);
  EXPECT_EQ(level1[1][2], "2012 года"_w);
  EXPECT_EQ(level1[1][3], "2013 года"_w);
  EXPECT_EQ(level1[2][0], "");
  EXPECT_EQ(level1[2][1], "площадь в га"_w);
  for (int c = 2; c < 18; ++c) EXPECT_EQ(level1[2][c], std::to_string(c - 1));
  EXPECT_EQ(level1[3][0], RowHeadings[0][0].Code);
  EXPECT_EQ(level1[3][1], RowHeadings[0][0].Name);
  EXPECT_EQ(level1[3][2], "7");
  EXPECT_EQ(level1[4][8], "1234");
  // A zero cell shows as blank, not as "0".
  EXPECT_EQ(level1[3][3], "");

  // Level 2 shows the same stored integers with one decimal: 7 as "0.7", 1234 as "123.4".
  const Matrix1 level2 = GridTexts({1, 0, 2, "", "", ""});
  EXPECT_EQ(level2[2][1], "площадь в тыс.га"_w);
  EXPECT_EQ(level2[3][2], "0.7");
  EXPECT_EQ(level2[4][8], "123.4");
}

TEST_F(GridTextsRule, StockViewAndTheProductivityTab) {
  // The stock view of tab 2 reads table 6 and its area view table 2; different values show which
  // one was used. Stock has one decimal at level 1 and two at level 2.
  WorkingSet.Left(6).At(1, 1) = 1234;
  WorkingSet.Left(2).At(1, 1) = 55;
  const Matrix1 stock1 = GridTexts({2, 1, 1, "запас в тыс. м3"_w, "", ""});
  EXPECT_EQ(stock1.size(), 31u);
  EXPECT_EQ(stock1[0].size(), 17u);
  EXPECT_EQ(stock1[2][1], "запас в тыс. м3"_w);
  EXPECT_EQ(stock1[3][2], "123.4");
  EXPECT_EQ(GridTexts({2, 1, 2, "", "", ""})[3][2], "12.34");
  EXPECT_EQ(GridTexts({2, 0, 1, "", "", ""})[3][2], "55");

  // This tab leaves the unit cell blank even when a caption is passed.
  const Matrix1 productivity = GridTexts({4, 0, 1, "площадь в га"_w, "", ""});
  EXPECT_EQ(productivity.size(), 12u);
  EXPECT_EQ(productivity[0].size(), 6u);
  EXPECT_EQ(productivity[2][1], "");
}

// Columns 2 and 3 take BaseDir1 and BaseDir2; the level then picks the folder below: "9999" at 2,
// the subject's folder at 1, nothing after the slash at 0.
TEST(GridHintRule, YearColumnsNameTheirDatabaseFolder) {
  CntrlRecord settings;
  settings.BaseDir1 = "C:/Sylvar12_11";
  settings.BaseDir2 = "C:/Sylvar13_11";
  settings.SubjectFolder = "0100";
  settings.Level = 2;
  EXPECT_EQ(GridColumnHint(2, settings), "C:/Sylvar12_11/9999");
  EXPECT_EQ(GridColumnHint(4, settings), "");
  EXPECT_EQ(GridColumnHint(-1, settings), "");
  settings.Level = 1;
  EXPECT_EQ(GridColumnHint(3, settings), "C:/Sylvar13_11/0100");
  settings.Level = 0;
  EXPECT_EQ(GridColumnHint(2, settings), "C:/Sylvar12_11/");
}

// Tabs count from 1 and the set's positions from 0. The 64 is the width of the columns that have
// no special one.
ColWidthSet Defaults() {
  ColWidthSet widths;
  for (int tab = 1; tab <= 5; ++tab) widths[tab - 1] = DefaultColWidths(tab, 64);
  return widths;
}

TEST(ColWidthsFile, WrittenInFieldsOfFourAndReadBack) {
  const ScopedProgramDir dir;
  ColWidthSet widths = Defaults();
  EXPECT_EQ(widths[0][0], 40);
  EXPECT_EQ(widths[0][1], 150);
  EXPECT_EQ(widths[0][17], 64);
  EXPECT_EQ(widths[1][1], 170);
  // A changed width in the last column of the last tab shows that writing reaches the end of the
  // set.
  widths[4][11] = 321;
  const std::string path = dir.File(ColWidthsFileName);
  WriteColWidths(path, widths);

  const std::string bytes = files::ReadFileBytes(path);
  std::vector<std::string> lines;
  // Splits at CR LF and stops the test if any line, the last included, lacks it.
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 5u);
  std::string firstLine = "  40 150";
  for (int i = 0; i < 16; ++i) firstLine += "  64";
  EXPECT_EQ(lines[0], firstLine);
  // Four characters per column: 17, 10, 6 and 12 columns for tabs 2 to 5.
  EXPECT_EQ(lines[1].size(), 68u);
  EXPECT_EQ(lines[2].size(), 40u);
  EXPECT_EQ(lines[3].size(), 24u);
  EXPECT_EQ(lines[4].size(), 48u);
  EXPECT_EQ(lines[4].substr(lines[4].size() - 8), "  64 321");

  ColWidthSet read = Defaults();
  // Widths missing from a file keep their old values, so overwriting them with 1 proves that each
  // one was read back.
  for (auto& tab : read) std::fill(tab.begin(), tab.end(), 1);
  ReadColWidths(path, read);
  EXPECT_EQ(read, widths);
}

TEST(ColWidthsFile, AShortLineTakesTheNextLinesNumbersAndMissingOnesKeepTheirWidths) {
  const ScopedProgramDir dir;
  const std::string path = dir.File(ColWidthsFileName);
  // Tab 1 takes 18 numbers, 10 to 27; the 99 after them is skipped.
  std::string content = "  10  11  12  13  14  15  16  17  18  19  20  21  22  23  24  25  26  27 99\r\n";
  content += "   1   2   3\r\n";
  content += "   4   5   6   7   8   9  10  11  12  13  14  15  16  17 777\r\n";
  content += "  30  31\r\n";
  files::WriteFileAtomic(path, content);
  ColWidthSet widths = Defaults();
  ReadColWidths(path, widths);
  EXPECT_EQ(widths[0][0], 10);
  EXPECT_EQ(widths[0][17], 27);
  // Tab "02" reads 3 numbers of its line and 14 of the next; the rest of that line is skipped.
  EXPECT_EQ(widths[1],
            (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(widths[2][0], 30);
  EXPECT_EQ(widths[2][1], 31);
  // The file ends here: the other widths are those the layout gives.
  EXPECT_EQ(widths[2][2], 64);
  // No numbers were left for tabs 4 and 5, so they stay wholly at their defaults.
  EXPECT_EQ(widths[3], DefaultColWidths(4, 64));
  EXPECT_EQ(widths[4], DefaultColWidths(5, 64));
}

TEST(ColWidthsFile, ANumberThatCannotBeReadRaisesTheRunTimeError) {
  const ScopedProgramDir dir;
  const std::string path = dir.File(ColWidthsFileName);
  files::WriteFileAtomic(path, "  40 1x0\r\n");
  ColWidthSet widths = Defaults();
  // Caught by hand because the message text is checked as well as the type.
  try {
    ReadColWidths(path, widths);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "Invalid numeric input");
  }
}

}  // namespace
