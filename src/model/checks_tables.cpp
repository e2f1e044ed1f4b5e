// Column rules of tables 2 and 6 (species and age groups, area and growing stock),
// table 3 (purpose and protection categories) and table 5 (lands needing reforestation).
#include <string>

#include "model/checks.h"
#include "model/checks_column.h"
#include "model/table_types.h"
#include "platform/text.h"

using namespace check_rules;

namespace {

// The messages that differ between the area and the stock table.
struct SpeciesMessages {
  std::string SoftwoodOvermature;
  std::string HardwoodOvermature;
  std::string ConiferousOvermature;
};

// Rows of table 2: 1 all main species; 2 coniferous total, 3..6 its species, 7..10 its age
// groups, 11 of which overmature; 12 hardwood total, 13..15, 16..19, 20 likewise; 21
// softwood total, 22..23, 24..27, 28 likewise.
void CheckSpeciesColumn(int type, int c, const SpeciesMessages& m) {
  const RuleColumn v(type, c);
  v.FailIf(v[28] > v[27], 28, v[28] - v[27], m.SoftwoodOvermature);
  v.RequireZero(v[24] + v[25] + v[26] + v[27] - v[21], 21,
                " сумма мягколиств.по группам возраста не равна итого"_w, WhenHolds::Keep);
  v.FailIf(v[22] + v[23] > v[21], 21, v[22] + v[23] - v[21], " сумма мягколиств.по породам не равна итого"_w);
  v.FailIf(v[20] > v[19], 20, v[20] - v[19], m.HardwoodOvermature);
  v.RequireZero(v[16] + v[17] + v[18] + v[19] - v[12], 12,
                " сумма твердолиств.по группам возраста не равна итого"_w, WhenHolds::Keep);
  v.FailIf(v[13] + v[14] + v[15] > v[12], 12, v[13] + v[14] + v[15] - v[12],
           " сумма твердолиств.по породам не равна итого"_w);
  v.FailIf(v[11] > v[10], 11, v[11] - v[10], m.ConiferousOvermature);
  v.RequireZero(v[7] + v[8] + v[9] + v[10] - v[2], 2, " сумма хвойных по группам возраста не равна итого"_w,
                WhenHolds::Keep);
  v.FailIf(v[3] + v[4] + v[5] + v[6] > v[2], 2, v[3] + v[4] + v[5] + v[6] - v[2],
           " сумма хвойных по породам не равна итого"_w);
  v.RequireZero(v[2] + v[12] + v[21] - v[1], 1, " сумма по породам не равна всего"_w, WhenHolds::WriteZero);
}

Value SumOfRows(const RuleColumn& v, int first, int last) {
  Value sum;
  for (int row = first; row <= last; ++row) sum = sum + v[row];
  return sum;
}

}  // namespace

void CheckT2AreaColumn(int c) {
  CheckSpeciesColumn(
      2, c,
      {" мягколиств. возм.для экспл. больше спелых"_w, " твердолиств. возм.для экспл. больше спелых"_w,
       " хвойные возм.для экспл. больше спелых"_w});
}

void CheckT2StockColumn(int c) {
  CheckSpeciesColumn(6, c,
                     {" запас мягколиств. перестойных больше спелых спелых и перестойных"_w,
                      " запас твердолиств. перестойных больше спелых и перестойных"_w,
                      " хвойные перестойные больше спелых и перестойных"_w});
}

// Rows of table 3 by code: 1 "01" all managed forests, 2 "02" protective total, 3 "03",
// 4 "04", 5 "10" protection of objects total, 6..11 "11".."16", 12 "20" valuable total,
// 13..21 "21".."29", 22 "30" commercial, 23 "40" reserve.
void CheckT3Column(int c) {
  const RuleColumn v(3, c);
  v.RequireZero(SumOfRows(v, 13, 21) - v[12], 12,
                "Ценные леса, код строки=20 не равна  сумме строк с кодами 21-29"_w, WhenHolds::Keep);
  v.RequireZero(v[3] + v[4] + v[5] + v[12] - v[2], 2,
                "Сумма категорий защитных лесов (коды строк 03,04,10,20) не равна строке 02"_w,
                WhenHolds::Keep);
  v.RequireZero(SumOfRows(v, 6, 11) - v[5], 5,
                "Сумма категорий защитных лесов,вып.функции защиты природн. и иных объектов"_w +
                    " (коды строк 11-16) не равна строке 10"_w,
                WhenHolds::Keep);
  v.RequireZero(v[2] + v[22] + v[23] - v[1], 1,
                " сумма защитных, эксплуатационных и резервных  не равна Всего"_w, WhenHolds::WriteZero);
}

// What is converted out of one of the rows "02", "30", "40" must arrive in another.
void CheckT3Conversion() {
  const RuleColumn v(3, 3, "");
  Value positive, negative;
  for (const int row : T3BalanceRows) {
    if (v[row] > 0)
      positive = positive + v[row];
    else
      negative = negative + v[row];
  }
  v.FailIf(
      positive != Abs(negative), 2, positive + negative,
      "Графа ПЕРЕВЕДЕНО из одной категории защ.лесов или изм.цел.назн. Защитные леса+ Экспл+Резервные сумма + не равна сумма -"_w);
}

// Rows of table 5: 1 all lands needing reforestation, 2 "1.1.", 3 "1.2.", 4 "1.3."
// requiring artificial reforestation, 5 "1.4." of which plantation fund, 6 "2.".
void CheckT5Column(int c) {
  const RuleColumn v(5, c);
  v.RequireZero(v[2] + v[3] + v[4] - v[1], 1, " сумма 1.1 +1.2+ 1.3 не равна всего"_w, WhenHolds::Keep);
  v.FailIf(v[5] > v[4], 4, v[5] - v[4], "  1.4 больше 1.3"_w);
}
