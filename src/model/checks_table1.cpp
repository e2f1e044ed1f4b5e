// Column rules of table 1, land categories. Rows: 1 total area, 2 forested, 3 of which
// plantations, 4 not forested, 5 unclosed plantations, 6 nurseries, 7 natural open stands,
// 8 reforestation fund, 9 to 12 its parts, 13 non-forest land.
#include "model/checks.h"
#include "model/checks_column.h"
#include "platform/text.h"

using namespace check_rules;

namespace {

constexpr int kTable1 = 1;

// The reforestation fund equals burnt areas + lost stands + fellings + glades.
void RequireFundParts(const RuleColumn& v) {
  // Parts 3, 2, 5 and 1 against a fund of 12 store -1 in row 8; a positive result means the parts
  // exceed the fund.
  v.RequireZero(v[9] + v[10] + v[11] + v[12] - v[8], 8,
                " фонд лесовосст. не равен гари+погибшие+вырубки+прогалины"_w, WhenHolds::WriteZero);
}

}  // namespace

void CheckT1Exchange(int c) {
  const RuleColumn v(kTable1, c);
  RequireFundParts(v);
  v.RequireZero(v[5] + v[6] + v[7] + v[8] - v[4], 4,
                " непокр. не равна н\\с культуры+питомники+редины+фонд лесовосст."_w, WhenHolds::WriteZero);
  // Stores the plantation area itself, not the excess, and leaves row 3 untouched when the rule
  // holds.
  v.FailIf(v[3] > v[2], 3, v[3], " покр. меньше чем в т.ч. культуры"_w);
  // A total of 100 against 70 forested, 20 not forested and 8 non-forest stores -2.
  v.RequireZero(v[13] + v[4] + v[2] - v[1], 1, " общая площадь не равна покр.+непокр.+нелесная"_w,
                WhenHolds::WriteZero);
}

void CheckT1NaturalConversion(int c) {
  const RuleColumn v(kTable1, c);
  RequireFundParts(v);
  v.RequireZero(v[5] + v[6] + v[7] + v[8] - v[4], 4,
                " не покр не равно н\\с культуры+ппитомники+редины+фонд лесовосст."_w, WhenHolds::WriteZero);
  // A conversion only moves land between categories, so the three changes must cancel out: -30, 25
  // and 5 pass.
  v.RequireZero(-(v[2] + v[4] + v[13]), 1, " -покр. не равно непокр.+нелесные"_w, WhenHolds::WriteZero);
}

void CheckT1CultureConversion() {
  const RuleColumn v(kTable1, 4, "графа 10 "_w);
  // The rules of this column use FailIf, so a rule that holds does not clear its cell.
  v.FailIf(v[3] != v[2], 3, v[2] - v[3], " покр. не равно культуры"_w);
  v.FailIf(v[5] + v[6] != v[4], 5, v[4] - v[5] - v[6], " не покр. не равно н\\с культуры+ питомники"_w);
  // Forested land must gain what the other land loses: -30 in row 4 against 25 in row 2 stores -5.
  v.FailIf(Abs(v[4]) != v[2], 4, v[2] + v[4], " нет баланса покр. - не покр."_w);
}

void CheckT1Felling(int c) {
  const RuleColumn v(kTable1, c);
  // Magnitudes are compared because losses are negative: -8 of plantations within -10 of forested
  // land passes.
  v.FailIf(Abs(v[3]) > Abs(v[2]), 3, v[3], " покр. меньше чем в т.ч. культуры"_w);
  v.RequireZero(-(v[2] + v[4] + v[13]), 2, " -покр. не равно непокр.+нелесные"_w, WhenHolds::WriteZero);
  v.RequireZero(Abs(v[7]) + v[4] - v[8], 8, " фонд лесовосст. не равно непокр.+редины"_w,
                WhenHolds::WriteZero);
  // Fellings must cover the fund's growth plus what burnt and lost areas give up: -2, -3 and a
  // fund of 10 require 15.
  v.RequireZero(Abs(v[9] + v[10]) + v[8] - v[11], 11,
                " нет баланса = вырубки <--(гари+погибшие) + фонд леосвосст."_w, WhenHolds::WriteZero);
}

void CheckT1Planting(int c) {
  const RuleColumn v(kTable1, c);
  v.RequireZero(Abs(v[2] + v[13]) - v[4], 4, " нет баланса- не покр. = -(покр.+ нелесные)"_w,
                WhenHolds::WriteZero);
  RequireFundParts(v);
  // New plantations equal the land taken from rows 6 to 8 plus the growth of row 4: a sum of -40
  // and a growth of 5 require 45.
  v.RequireZero(Abs(v[6] + v[7] + v[8]) + v[4] - v[5], 5,
                " нет баланса н\\с культуры = не покр. + фонд лесовосст."_w, WhenHolds::WriteZero);
}

// The second rule writes nothing when it holds, so the fund rule's value in row 8 stays.
void CheckT1CultureLoss(int c) {
  const RuleColumn v(kTable1, c);
  RequireFundParts(v);
  const Value e = v[8] - v[4] - Abs(v[5] + v[6]);
  // The same difference goes into rows 4 and 8. When it is 0, row 4 keeps its earlier content.
  if (e != 0) v.Store(4, e);
  v.RequireZero(e, 8, " фонд лесовосст. не равен непокр.+н\\с культуры+питомники"_w, WhenHolds::Keep);
  // Stores the sum with its own sign, whereas the felling rule on the same rows stores it negated.
  v.RequireZero(v[2] + v[4] + v[13], 2, " -покр. не равно непокр.+нелесные"_w, WhenHolds::WriteZero);
}

void CheckT1FireLoss(int c) {
  const RuleColumn v(kTable1, c);
  RequireFundParts(v);
  // Row 8 is shared with the fund rule. If both fail, both messages stay in the protocol but this
  // difference replaces the stored one.
  v.RequireZero(v[8] - v[4] - Abs(v[5] + v[6] + v[7]), 8,
                " фонд лесовосст. не равен непокр.+н\\с культуры+питомники+редины"_w, WhenHolds::Keep);
  v.RequireZero(v[2] + v[4] + v[13], 2, " - покр. не равно непокр.+нелесные"_w, WhenHolds::WriteZero);
}
