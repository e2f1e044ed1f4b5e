// The links between table 1 and table 2, alone and as the end of a full check.
#include "model/links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/checks.h"
#include "model/table_store.h"
#include "platform/text.h"
#include "support/program_dir.h"

namespace {

// A cell in the one row of each table that the link compares, so only the column is needed.
struct Cell {
  int Col;
  std::int32_t Value;
};

class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTableStoreForTesting(); }
  void TearDown() override { ResetTableStoreForTesting(); }
  ScopedProgramDir dir_;
};

TEST_F(LinksTest, ForestedLandAgainstSpeciesTotal) {
  const std::string agreed = "  Т2 согласована с Т1"_w;
  const std::string lost =
      " Графа \"погибло\"(строка 1) в Т2 больше чем сумма граф 15,16 по строке 1.1 в Т1 "_w;
  struct Case {
    const char* Name;
    std::vector<Cell> Forested;  // table 1, row 2
    std::vector<Cell> Total;     // table 2, row 1
    std::vector<std::string> Lines;
  };
  // Column c of table 2 is reported as column c + 6, so column 1 gives 7 and column 5 gives 11.
  // Table 1 counts by magnitude: -50 covers 50. For the lost area columns 7 and 8 are added the
  // same way, 4 + 5 = 9, so 9 agrees and 10 fails. Messages follow the column order, whatever
  // order the cells were set in.
  const std::vector<Case> cases = {
      {"all zero", {}, {}, {agreed}},
      {"magnitude of table 1 equal to table 2", {{1, -50}}, {{1, 50}}, {agreed}},
      {"table 1 below table 2", {{1, 40}}, {{1, 50}}, {"графа 7  T2 > T1"_w}},
      {"negative table 2 never fails", {}, {{1, -5}, {5, -5}}, {agreed}},
      {"lost above lost plantations plus fire", {{7, 4}, {8, -5}}, {{6, 10}}, {lost}},
      {"lost equal to lost plantations plus fire", {{7, 4}, {8, -5}}, {{6, 9}}, {agreed}},
      {"several columns in order, then lost",
       {},
       {{5, 1}, {2, 1}, {6, 1}},
       {"графа 8  T2 > T1"_w, "графа 11  T2 > T1"_w, lost}},
      {"unlinked columns", {}, {{7, 100}, {8, 100}, {9, 100}}, {agreed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Cells, protocol and error flag are global, so each case needs a fresh start of its own.
    ResetTableStoreForTesting();
    for (const Cell& cell : c.Forested) WorkingSet.Right(1).At(2, cell.Col) = cell.Value;
    for (const Cell& cell : c.Total) WorkingSet.Right(2).At(1, cell.Col) = cell.Value;
    CheckInterTableLinks();
    std::vector<std::string> expected = {"Увязки между таблицами"_w, "T1 - T2"};
    expected.insert(expected.end(), c.Lines.begin(), c.Lines.end());
    EXPECT_EQ(CheckProtocol, expected);
    EXPECT_EQ(ErrorFound, c.Lines.front() == agreed ? 0 : 1);
  }
}

TEST_F(LinksTest, OnlyRowsOneOfTable2AndTwoOfTable1AreLinked) {
  // Row 1 of table 2 stays zero. The large values lie in places the link must not read: another
  // row, and table type 6.
  WorkingSet.Right(2).At(2, 1) = 500;
  WorkingSet.Right(6).At(1, 1) = 500;
  WorkingSet.Right(1).At(1, 1) = -1;
  CheckInterTableLinks();
  EXPECT_EQ(CheckProtocol.back(), "  Т2 согласована с Т1"_w);
}

TEST_F(LinksTest, FailedLinkChangesNoCell) {
  WorkingSet.Right(2).At(1, 1) = 50;
  // A marker that a full check could overwrite; the link only reports and leaves the discrepancies
  // alone.
  DiscrepancyMatrix.Of(2).At(1, 1) = 7;
  CheckInterTableLinks();
  EXPECT_EQ(WorkingSet.Right(2).At(1, 1), 50);
  EXPECT_EQ(DiscrepancyMatrix.Of(2).At(1, 1), 7);
  EXPECT_EQ(DiscrepancyMatrix.Of(1).At(2, 1), 0);
}

// The protocol of a full check: the six tables in order (table 4 silent), then the links.
TEST_F(LinksTest, FullCheckOfATableSet) {
  ModelLevel = 1;
  // A left value with nothing against it on the right gives table 5 its one discrepancy of 3 in
  // row 6.
  WorkingSet.Left(5).At(6, 3) = 3;
  // One hectare of young coniferous stands converted: table 2 agrees with itself, but
  // table 1 does not show it.
  for (const int row : {1, 2, 7}) {
    // Left and right get the same value, so the check of table 2 passes. Table 1 keeps 0 in row 2,
    // column 3, and the link reports that as column 3 + 6 = 9.
    WorkingSet.Right(2).At(row, 3) = 1;
    WorkingSet.Left(2).At(row, 3) = 1;
  }
  // The check of type 6 appears in the protocol as the stocks part of table 2.
  for (int type = 1; type <= 6; ++type) CheckTable(type);
  CheckInterTableLinks();
  EXPECT_EQ(CheckProtocol, (std::vector<std::string>{
                               "проверка таблицы 1"_w,
                               "ошибок нет "_w,
                               "проверка таблицы 2"_w,
                               "ошибок нет "_w,
                               "проверка таблицы 3"_w,
                               "ошибок нет "_w,
                               "проверка таблицы 5"_w,
                               "строка 6 невязка =3"_w,
                               "проверка таблицы 2 - запасы"_w,
                               "ошибок нет "_w,
                               "Увязки между таблицами"_w,
                               "T1 - T2",
                               "графа 9  T2 > T1"_w,
                           }));
}

}  // namespace
