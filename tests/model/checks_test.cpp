// Column rules and whole-table checks: protocol lines exactly as written and every cell of
// the discrepancy matrix. The matrix starts filled with a marker, so a cell that a rule
// leaves alone is told apart from one it resets to 0.
#include "model/checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/table_store.h"
#include "platform/text.h"
#include "support/program_dir.h"

namespace {

constexpr std::int32_t kUntouched = 99;

struct RowValue {
  int Row;
  std::int32_t Value;
};

// Must run before the check, since it overwrites the whole matrix of the type, results included.
void MarkDiscrepancies(int type) {
  const Block m = DiscrepancyMatrix.Of(type);
  for (int i = 0; i < m.CellCount(); ++i) m.Cells()[i] = kUntouched;
}

class ChecksTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTableStoreForTesting(); }
  void TearDown() override { ResetTableStoreForTesting(); }

  ScopedProgramDir dir_;
};

// Input and full outcome of one CheckColumn call. Stored must also list the cells that a rule
// resets to 0, because a cell not listed is expected to keep the marker.
struct RuleCase {
  const char* Name;
  int Type;
  int Column;
  std::vector<RowValue> Cells;     // working right cells of the column
  std::vector<std::string> Lines;  // the whole protocol
  std::vector<RowValue> Stored;    // discrepancy cells of the column
};

// Runs each case on a freshly reset store: fill one column of the right part, mark the matrix,
// check that column, then compare the protocol, the error flag and the whole matrix. The state of
// the last case remains afterwards.
void RunRuleCases(const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetTableStoreForTesting();
    for (const RowValue& cell : c.Cells) WorkingSet.Right(c.Type).At(cell.Row, c.Column) = cell.Value;
    MarkDiscrepancies(c.Type);
    CheckColumn(c.Type, c.Column);
    EXPECT_EQ(CheckProtocol, c.Lines);
    EXPECT_EQ(ErrorFound, c.Lines.empty() ? 0 : 1);
    const Block m = DiscrepancyMatrix.Of(c.Type);
    for (int row = 1; row <= m.Rows(); ++row)
      for (int col = 1; col <= m.Cols(); ++col) {
        std::int32_t expected = kUntouched;
        for (const RowValue& s : c.Stored)
          if (col == c.Column && s.Row == row) expected = s.Value;
        EXPECT_EQ(m.At(row, col), expected) << "row " << row << " column " << col;
      }
  }
}

// The column 4 rules store on failure alone. In their first case rows 2 and 4 balance as 5 - 5, so
// row 4 keeps the marker and is not listed.
TEST_F(ChecksTest, Table1RulesFailAndHold) {
  // Used for columns 1 and 7, which the protocol of table 1 prints as 7 and 13: the printed number
  // is the column plus 6.
  const std::string fund = " фонд лесовосст. не равен гари+погибшие+вырубки+прогалины"_w;
  // Column 1 stores parts minus total in the total's row: a 10 in row 8 gives 0 - 10 = -10 there
  // and 10 - 0 = 10 in row 4, which has row 8 among its parts. The plantation rule stores the row
  // 3 value itself, 5, not the excess of 2. Column 3 negates its zero sum (4 - 1 = 3 becomes -3),
  // while columns 7 and 8 keep the sign. In column 7 two rules write row 8: a 5 there first gives
  // -5, then the second rule replaces it with 5.
  RunRuleCases({
      {"exchange: fund rows disagree",
       1,
       1,
       {{8, 10}},
       {"графа 7"_w + fund, "графа 7 непокр. не равна н\\с культуры+питомники+редины+фонд лесовосст."_w},
       {{8, -10}, {4, 10}, {1, 0}}},
      {"exchange: plantations above forested",
       1,
       2,
       {{3, 5}, {2, 3}, {1, 3}},
       {"графа 8 покр. меньше чем в т.ч. культуры"_w},
       {{8, 0}, {4, 0}, {3, 5}, {1, 0}}},
      {"exchange: total area",
       1,
       1,
       {{1, 7}},
       {"графа 7 общая площадь не равна покр.+непокр.+нелесная"_w},
       {{8, 0}, {4, 0}, {1, -7}}},
      {"natural conversion: not forested and the zero sum",
       1,
       3,
       {{4, 6}},
       {"графа 9 не покр не равно н\\с культуры+ппитомники+редины+фонд лесовосст."_w,
        "графа 9 -покр. не равно непокр.+нелесные"_w},
       {{8, 0}, {4, -6}, {1, -6}}},
      {"natural conversion: zero sum stored negated at row 1",
       1,
       3,
       {{2, 4}, {13, -1}},
       {"графа 9 -покр. не равно непокр.+нелесные"_w},
       {{8, 0}, {4, 0}, {1, -3}}},
      {"culture conversion: fixed prefix, two blanks",
       1,
       4,
       {{2, 5}, {4, -5}},
       {"графа 10  покр. не равно культуры"_w, "графа 10  не покр. не равно н\\с культуры+ питомники"_w},
       {{3, 5}, {5, -5}}},
      {"culture conversion: balance of forested and not forested",
       1,
       4,
       {{4, 3}, {5, 3}},
       {"графа 10  нет баланса покр. - не покр."_w},
       {{4, 3}}},
      {"felling: plantations by magnitude, fund against not forested",
       1,
       5,
       {{3, -6}, {2, -4}, {4, 4}},
       {"графа 11 покр. меньше чем в т.ч. культуры"_w, "графа 11 фонд лесовосст. не равно непокр.+редины"_w},
       {{3, -6}, {2, 0}, {8, 4}, {11, 0}}},
      {"felling: fellings against burnt and lost",
       1,
       5,
       {{9, -2}, {10, -3}},
       {"графа 11 нет баланса = вырубки <--(гари+погибшие) + фонд леосвосст."_w},
       {{2, 0}, {8, 0}, {11, 5}}},
      {"planting: not forested and unclosed plantations",
       1,
       6,
       {{4, 2}},
       {"графа 12 нет баланса- не покр. = -(покр.+ нелесные)"_w,
        "графа 12 нет баланса н\\с культуры = не покр. + фонд лесовосст."_w},
       {{4, -2}, {8, 0}, {5, 2}}},
      {"culture loss: the later rule wins row 8 and also stores row 4",
       1,
       7,
       {{8, 5}},
       {"графа 13"_w + fund, "графа 13 фонд лесовосст. не равен непокр.+н\\с культуры+питомники"_w},
       {{8, 5}, {4, 5}, {2, 0}}},
      {"culture loss: a holding second rule keeps the first rule's row 8",
       1,
       7,
       {{9, 3}},
       {"графа 13"_w + fund},
       {{8, 3}, {2, 0}}},
      {"culture loss: zero sum stored with its own sign at row 2",
       1,
       7,
       {{9, 4}, {8, 4}, {4, 4}},
       {"графа 13 -покр. не равно непокр.+нелесные"_w},
       {{8, 0}, {2, 4}}},
      {"fire loss: fund against its parts and open stands",
       1,
       8,
       {{7, 3}},
       {"графа 14 фонд лесовосст. не равен непокр.+н\\с культуры+питомники+редины"_w},
       {{8, -3}, {2, 0}}},
      {"fire loss: zero sum",
       1,
       8,
       {{2, 1}},
       {"графа 14 - покр. не равно непокр.+нелесные"_w},
       {{8, 0}, {2, 1}}},
  });
}

// Tables 2 and 6 share their rows and arithmetic here and differ in wording, so the same cells and
// stored values serve both.
TEST_F(ChecksTest, SpeciesRulesOfAreaAndStockTables) {
  struct SpeciesCase {
    const char* Name;
    int Column;
    std::vector<RowValue> Cells;
    std::vector<std::string> AreaLines;
    std::vector<std::string> StockLines;
    std::vector<RowValue> Stored;
  };
  // Overmature may not exceed mature: 7 in row 28 against 5 in row 27 stores the excess 2. Age
  // groups must equal the group total, while species may stay below it: 3 against 2 stores 1, but
  // 1 against 4 passes. Both write the total's row, species last, so 6 - 5 = 1 replaces the 2 - 5
  // = -3 of the ages. Row 1 gets rows 2, 12 and 21 minus itself, 0 - 9 = -9, or 0 when that rule
  // holds.
  const std::vector<SpeciesCase> cases = {
      {"softwood overmature above mature",
       1,
       {{28, 7}, {27, 5}, {21, 5}, {1, 5}},
       {"графа 7 мягколиств. возм.для экспл. больше спелых"_w},
       {"графа 7 запас мягколиств. перестойных больше спелых спелых и перестойных"_w},
       {{28, 2}, {1, 0}}},
      {"hardwood overmature above mature",
       2,
       {{20, 3}, {19, 1}, {12, 1}, {1, 1}},
       {"графа 8 твердолиств. возм.для экспл. больше спелых"_w},
       {"графа 8 запас твердолиств. перестойных больше спелых и перестойных"_w},
       {{20, 2}, {1, 0}}},
      {"coniferous overmature above mature",
       3,
       {{11, 4}},
       {"графа 9 хвойные возм.для экспл. больше спелых"_w},
       {"графа 9 хвойные перестойные больше спелых и перестойных"_w},
       {{11, 4}, {1, 0}}},
      {"coniferous ages and species both fail: the species value stays",
       4,
       {{3, 6}, {7, 2}, {2, 5}, {1, 5}},
       {"графа 10 сумма хвойных по группам возраста не равна итого"_w,
        "графа 10 сумма хвойных по породам не равна итого"_w},
       {"графа 10 сумма хвойных по группам возраста не равна итого"_w,
        "графа 10 сумма хвойных по породам не равна итого"_w},
       {{2, 1}, {1, 0}}},
      {"hardwood ages",
       1,
       {{16, 4}},
       {"графа 7 сумма твердолиств.по группам возраста не равна итого"_w},
       {"графа 7 сумма твердолиств.по группам возраста не равна итого"_w},
       {{12, 4}, {1, 0}}},
      {"hardwood species and the total",
       5,
       {{13, 1}, {1, 9}},
       {"графа 11 сумма твердолиств.по породам не равна итого"_w,
        "графа 11 сумма по породам не равна всего"_w},
       {"графа 11 сумма твердолиств.по породам не равна итого"_w,
        "графа 11 сумма по породам не равна всего"_w},
       {{12, 1}, {1, -9}}},
      {"softwood species above the total, ages exact",
       6,
       {{22, 3}, {21, 2}, {24, 2}, {1, 2}},
       {"графа 12 сумма мягколиств.по породам не равна итого"_w},
       {"графа 12 сумма мягколиств.по породам не равна итого"_w},
       {{21, 1}, {1, 0}}},
      {"softwood ages",
       6,
       {{25, 3}},
       {"графа 12 сумма мягколиств.по группам возраста не равна итого"_w},
       {"графа 12 сумма мягколиств.по группам возраста не равна итого"_w},
       {{21, 3}, {1, 0}}},
      {"species below their totals pass", 1, {{3, 1}, {2, 4}, {7, 4}, {1, 4}}, {}, {}, {{1, 0}}},
  };
  for (const SpeciesCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RunRuleCases({{"area", 2, c.Column, c.Cells, c.AreaLines, c.Stored}});
    RunRuleCases({{"stock", 6, c.Column, c.Cells, c.StockLines, c.Stored}});
  }
}

TEST_F(ChecksTest, Table3And5Rules) {
  // Adjacent literals are joined before _w applies, so this is one message. It names no column.
  const std::string conversion =
      "Графа ПЕРЕВЕДЕНО из одной категории защ.лесов или изм.цел.назн. Защитные леса+ Экспл+Резервные сумма "
      "+ не "
      "равна сумма -"_w;
  // In columns 1 and 2 of table 3, row 1 is set to 0 when its rule holds; rows 2, 5 and 12 are
  // stored on failure alone. The value is parts minus total, so 1 + 2 = 3 goes to row 5. Column 3
  // adds rows 2 and 22 with their signs, 5 - 3 = 2, and ignores the 7 in row 5. In table 5 the
  // excess of row 5 over row 4, 3 - 1 = 2, goes to row 4.
  RunRuleCases({
      {"valuable forests, no blank after the column number",
       3,
       1,
       {{13, 5}},
       {"графа 5Ценные леса, код строки=20 не равна  сумме строк с кодами 21-29"_w},
       {{12, 5}, {1, 0}}},
      {"protective forests",
       3,
       2,
       {{3, 2}},
       {"графа 6Сумма категорий защитных лесов (коды строк 03,04,10,20) не равна строке 02"_w},
       {{2, 2}, {1, 0}}},
      {"protection of objects, the joined message",
       3,
       1,
       {{6, 1}, {11, 2}},
       {"графа 5Сумма категорий защитных лесов,вып.функции защиты природн. и иных объектов (коды строк "
        "11-16) не "
        "равна строке 10"_w},
       {{5, 3}, {1, 0}}},
      {"protective, commercial and reserve against all",
       3,
       2,
       {{22, 4}},
       {"графа 6 сумма защитных, эксплуатационных и резервных  не равна Всего"_w},
       {{1, 4}}},
      {"conversion out and in disagree, no prefix", 3, 3, {{2, 5}, {22, -3}}, {conversion}, {{2, 2}}},
      {"conversion balanced", 3, 3, {{2, 5}, {22, -5}, {5, 7}}, {}, {}},
      {"lands needing reforestation: parts against all",
       5,
       1,
       {{2, 1}},
       {"графа 5 сумма 1.1 +1.2+ 1.3 не равна всего"_w},
       {{1, 1}}},
      {"plantation fund above artificial reforestation, two blanks",
       5,
       4,
       {{5, 3}, {4, 1}, {1, 1}},
       {"графа 8  1.4 больше 1.3"_w},
       {{4, 2}}},
  });
}

// Comparing the marked matrix matters here: a rule that ran and held could still write a 0 without
// adding a line.
TEST_F(ChecksTest, ColumnsWithoutRulesDoNothing) {
  struct NoRule {
    int Type;
    int Column;
  };
  for (const NoRule& c : std::vector<NoRule>{{1, 9}, {1, 10}, {2, 7}, {6, 9}, {3, 4}, {5, 5}, {5, 6}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.Type << " column " << c.Column);
    RunRuleCases({{"no rule", c.Type, c.Column, {{1, 3}, {2, -8}, {5, 5}}, {}, {}}});
  }
  // These types are called directly and just the protocol is compared. It is empty beforehand,
  // because the last case above expects no lines and leaves its state behind.
  CheckColumn(4, 1);
  CheckColumn(7, 1);
  CheckColumn(0, 1);
  EXPECT_TRUE(CheckProtocol.empty());
}

TEST_F(ChecksTest, CorrectedDataKeepsStoresUntilCleared) {
  WorkingSet.Right(2).At(28, 1) = 7;
  WorkingSet.Right(2).At(27, 1) = 5;
  CheckColumn(2, 1);
  // With the cell corrected the rule holds, but it writes nothing to row 28, so the 2 from 7 - 5
  // stays. ClearDiscrepancies has to come before a new check for old values to go.
  WorkingSet.Right(2).At(28, 1) = 0;
  CheckColumn(2, 1);
  EXPECT_EQ(DiscrepancyMatrix.Of(2).At(28, 1), 2);
  ClearDiscrepancies();
  CheckColumn(2, 1);
  EXPECT_EQ(DiscrepancyMatrix.Of(2).At(28, 1), 0);
}

// A clean table resets exactly the cells of the rules that write 0 when they hold, and
// the balance column of every row.
TEST_F(ChecksTest, PassingCheckResetsOnlyItsCells) {
  struct Reset {
    int Column;
    std::vector<int> Rows;
  };
  struct Case {
    int Type;
    std::string Heading;
    std::vector<Reset> Resets;
    int BalanceColumn;
  };
  // Column 4 of table 1, column 3 of table 3 and the whole of table 5 have no entry, since their
  // rules write on failure alone. The row balances still reset BalanceColumn in every row.
  const std::vector<Case> cases = {
      {1,
       "проверка таблицы 1"_w,
       {{1, {1, 4, 8}},
        {2, {1, 4, 8}},
        {3, {1, 4, 8}},
        {5, {2, 8, 11}},
        {6, {4, 5, 8}},
        {7, {2, 8}},
        {8, {2, 8}}},
       9},
      {2, "проверка таблицы 2"_w, {{1, {1}}, {2, {1}}, {3, {1}}, {4, {1}}, {5, {1}}, {6, {1}}}, 8},
      {3, "проверка таблицы 3"_w, {{1, {1}}, {2, {1}}}, 4},
      {5, "проверка таблицы 5"_w, {}, 5},
      {6, "проверка таблицы 2 - запасы"_w, {{1, {1}}, {2, {1}}, {3, {1}}, {4, {1}}, {5, {1}}, {6, {1}}}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Heading);
    ResetTableStoreForTesting();
    MarkDiscrepancies(c.Type);
    // Preset to 1, so the 0 expected below must come from CheckTable itself.
    ErrorFound = 1;
    CheckTable(c.Type);
    EXPECT_EQ(CheckProtocol, (std::vector<std::string>{c.Heading, "ошибок нет "_w}));
    EXPECT_EQ(ErrorFound, 0);
    const Block m = DiscrepancyMatrix.Of(c.Type);
    for (int row = 1; row <= m.Rows(); ++row)
      for (int col = 1; col <= m.Cols(); ++col) {
        bool reset = col == c.BalanceColumn;
        for (const Reset& r : c.Resets)
          for (const int resetRow : r.Rows) reset = reset || (r.Column == col && resetRow == row);
        EXPECT_EQ(m.At(row, col), reset ? 0 : kUntouched) << "row " << row << " column " << col;
      }
  }
}

// An increase of 5 in left column 3 would be a discrepancy in a table with a row balance. Table 4
// does not even get a heading line.
TEST_F(ChecksTest, Table4HasNoChecks) {
  WorkingSet.Left(4).At(1, 3) = 5;
  CheckTable(4);
  EXPECT_TRUE(CheckProtocol.empty());
  EXPECT_EQ(WorkingSet.Left(4).At(1, 3), 5);
}

TEST_F(ChecksTest, FailingTableListsRulesThenBalancesWithoutClosingLine) {
  // Level 1 shows table 1 in whole units, hence -10 in the balance line and not -1.0.
  ModelLevel = 1;
  WorkingSet.Right(1).At(8, 1) = 10;
  CheckTable(1);
  // The heading comes first, then the rule lines, then the row balances. The single 10 in row 8
  // breaks two column rules, stored as -10 in row 8 and 10 in row 4, and the balance of its row, 0
  // - 10 = -10 in column 9.
  EXPECT_EQ(CheckProtocol, (std::vector<std::string>{
                               "проверка таблицы 1"_w,
                               "графа 7 фонд лесовосст. не равен гари+погибшие+вырубки+прогалины"_w,
                               "графа 7 непокр. не равна н\\с культуры+питомники+редины+фонд лесовосст."_w,
                               "строка 8 невязка =-10"_w,
                           }));
  EXPECT_EQ(ErrorFound, 1);
  EXPECT_EQ(DiscrepancyMatrix.Of(1).At(8, 9), -10);
  EXPECT_EQ(DiscrepancyMatrix.Of(1).At(8, 1), -10);
  EXPECT_EQ(DiscrepancyMatrix.Of(1).At(4, 1), 10);
}

// CheckTable adds to what CheckProtocol already holds, and CopyProtocol appends to the target's
// own lines. Copying an emptied protocol therefore leaves the 4 lines as they are; a caller that
// wants a fresh list must clear the target itself.
TEST_F(ChecksTest, CheckAppendsToProtocolAndCopyKeepsTargetLines) {
  CheckProtocol.push_back("раньше"_w);
  CheckTable(5);
  std::vector<std::string> shown = {"первая"_w};
  CopyProtocol(shown);
  EXPECT_EQ(shown,
            (std::vector<std::string>{"первая"_w, "раньше"_w, "проверка таблицы 5"_w, "ошибок нет "_w}));
  CheckProtocol.clear();
  CopyProtocol(shown);
  EXPECT_EQ(shown.size(), 4u);
}

}  // namespace
