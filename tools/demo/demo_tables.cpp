/*
 * Turns one ForestFund into the text records of the four tables, with the values in the order of
 * the fields that TableFields lists after the key. TableRows picks the builder for a table. A
 * builder first writes summary rows from the fund's derived totals, then uses AddBreakdown to
 * append as many filler rows as asked for. The filler parts split a total that the same table
 * already holds, so the extra records agree with the summary rows.
 */
#include "demo_tables.h"

#include <functional>

namespace demo {

namespace {

std::string N(std::int64_t v) { return std::to_string(v); }

// Filler codes: from first on, skipping codes whose low byte is a code the catalogue reads.
std::vector<int> FillerCodes(int count, int first, int lowestFree) {
  // Only the low byte is tested, so the search can run past 255. From 100 with lowestFree 43 the
  // codes are 100 to 255, then 299 onwards, without 331, whose low byte is 75. A lowestFree above
  // 255 would never let the loop end.
  std::vector<int> codes;
  for (int code = first; static_cast<int>(codes.size()) < count; ++code)
    if ((code & 0xFF) >= lowestFree && (code & 0xFF) != 75) codes.push_back(code);
  return codes;
}

// Breakdown rows of one total over filler codes.
void AddBreakdown(Rows& rows, int count, int first, int lowestFree, std::int64_t total,
                  const std::function<std::vector<std::string>(int code, std::int64_t part)>& row) {
  if (count <= 0) return;
  const std::vector<int> codes = FillerCodes(count, first, lowestFree);
  // Equal weights: a total of 10 over 3 codes gives 4, 3 and 3. With more codes than units the
  // last rows get 0.
  const std::vector<std::int64_t> parts = Apportion(total, std::vector<int>(codes.size(), 1));
  for (std::size_t i = 0; i < codes.size(); ++i) rows.push_back(row(codes[i], parts[i]));
}

Rows LandCategoryRows(const ForestFund& f, int fillers) {
  const Stand all = SumStands(f, SpeciesGroup::AllMain, -1);
  std::int64_t stock = all.Stock;
  // AllMain leaves out the species from kMainSpecies on, but the forested area in row 2 includes
  // them, so their stock is added here.
  for (int s = kMainSpecies; s < kSpecies; ++s) stock += SpeciesTotal(f, s).Stock;
  const std::int64_t total = TotalArea(f);
  // Row 1 is the sum of rows 2, 4 and 13. Row 8 sums rows 9 to 12 and lies within row 4; row 3 is
  // a part of row 2. Row 14 is a ratio: 80000 forested of 100000 gives 800.
  Rows rows = {
      {"1", N(total), N(stock)},
      {"2", N(ForestedArea(f)), N(stock)},
      {"3", N(f.Plantations), "0"},
      {"4", N(NonCoveredArea(f)), "0"},
      {"5", N(f.Unclosed), "0"},
      {"6", N(f.Nurseries), "0"},
      {"7", N(f.OpenStands), "0"},
      {"8", N(ReforestationFund(f)), "0"},
      {"9", N(f.Burnt), "0"},
      {"10", N(f.Dead), "0"},
      {"11", N(f.Clearcut), "0"},
      {"12", N(f.Glades), "0"},
      {"13", N(f.NonForest), "0"},
      {"14", N(RoundedRatio(ForestedArea(f) * 1000, total)), "0"},  // forest cover in tenths of a percent
  };
  // Non-forest land by kind of use.
  AddBreakdown(rows, fillers, 20, 20, f.NonForest, [](int code, std::int64_t part) {
    return std::vector<std::string>{N(code), N(part), "0"};
  });
  return rows;
}

std::vector<std::string> StandRow(int kz, int por, const Stand& st) {
  return {N(kz), N(por), N(st.Area), N(st.Stock), N(st.Increment)};
}

// Code 1 is the total over the ages, 2 to 5 are the age groups, and 6 is the overmature part
// already inside 5, so adding 6 would count it twice. POR is the species index plus one, or a
// group code from 90 on; 99 leaves out POR 11 and 12.
Rows SpeciesRows(const ForestFund& f, int fillers) {
  Rows rows;
  for (int s = 0; s < kSpecies; ++s) {
    rows.push_back(StandRow(1, s + 1, SpeciesTotal(f, s)));
    for (int a = 0; a < kAges; ++a) rows.push_back(StandRow(a + 2, s + 1, f.Stands[s][a]));
    rows.push_back(StandRow(6, s + 1, f.Overmature[s]));
  }
  const std::pair<int, SpeciesGroup> groups[] = {{90, SpeciesGroup::Conifer},
                                                 {91, SpeciesGroup::Hardwood},
                                                 {92, SpeciesGroup::Softwood},
                                                 {99, SpeciesGroup::AllMain}};
  for (const auto& [por, group] : groups) {
    rows.push_back(StandRow(1, por, SumStands(f, group, -1)));
    for (int a = 0; a < kAges; ++a) rows.push_back(StandRow(a + 2, por, SumStands(f, group, a)));
    rows.push_back(StandRow(6, por, SumOvermature(f, group)));
  }
  // Each species' area by age class and site class.
  const int perSpecies = (fillers + kSpecies - 1) / kSpecies;
  // The quota is rounded up and handed out until the fillers run out: 30 fillers give 3 rows to
  // each of the first ten species and none to the last two.
  for (int s = 0; s < kSpecies && fillers > 0; ++s) {
    const int count = std::min(perSpecies, fillers);
    fillers -= count;
    const Stand total = SpeciesTotal(f, s);
    const std::vector<std::int64_t> stock = Apportion(total.Stock, std::vector<int>(count, 1));
    const std::vector<std::int64_t> increment = Apportion(total.Increment, std::vector<int>(count, 1));
    int i = 0;
    // AddBreakdown calls the lambda once per code in order, so i keeps stock and increment in step
    // with the area part.
    AddBreakdown(rows, count, 11, 11, total.Area, [&](int code, std::int64_t part) {
      const Stand st{part, stock[i], increment[i]};
      ++i;
      return StandRow(code, s + 1, st);
    });
  }
  return rows;
}

Rows PurposeRows(const ForestFund& f, int fillers) {
  // Codes of the purpose categories that are not sums, and their shares in thousandths.
  static const std::vector<int> kCodes = {3, 4, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40};
  // Paired with kCodes by position; the shares add up to 1000.
  static const std::vector<int> kShares = {20, 60, 5, 15, 30, 5, 3, 2, 5, 10, 5, 2, 1, 1, 3, 15, 15, 700, 103};
  const std::int64_t total = TotalArea(f);
  const std::vector<std::int64_t> parts = Apportion(total, kShares);
  std::int64_t area[50] = {};
  for (std::size_t i = 0; i < kCodes.size(); ++i) area[kCodes[i]] = parts[i];
  // The inner sums come first, because 10 and 20 feed 2, which feeds 1. For a total of 100000,
  // code 2 gets 19700, 30 gets 70000 and 40 gets 10300, which brings code 1 back to 100000.
  for (int c = 11; c <= 16; ++c) area[10] += area[c];
  for (int c = 21; c <= 29; ++c) area[20] += area[c];
  area[2] = area[3] + area[4] + area[10] + area[20];
  area[1] = area[2] + area[30] + area[40];
  Rows rows;
  for (int c : {1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 41})
    rows.push_back({N(c), N(area[c])});
  rows.push_back({"75", N(area[1] + area[41])});  // all forests
  // Exploitation forests by lease.
  AddBreakdown(rows, fillers, 100, 43, area[30], [](int code, std::int64_t part) {
    return std::vector<std::string>{N(code), N(part)};
  });
  return rows;
}

// A fund of 1000 gives rows 2 to 4 the values 400, 250 and 350. Row 5 is four fifths of row 4
// rounded down, here 280, and not a further share. Row 6 lies outside the fund.
Rows ReforestationRows(const ForestFund& f, int fillers) {
  const std::int64_t fund = ReforestationFund(f);
  const std::vector<std::int64_t> parts = Apportion(fund, {40, 25, 35});
  Rows rows = {{"1", N(fund)},
               {"2", N(parts[0])},
               {"3", N(parts[1])},
               {"4", N(parts[2])},
               {"5", N(parts[2] * 4 / 5)},
               {"6", N(f.Reconstruction)}};
  // The reforestation fund by way of regeneration and year of origin.
  AddBreakdown(rows, fillers, 10, 10, fund, [](int code, std::int64_t part) {
    return std::vector<std::string>{N(code), N(part)};
  });
  return rows;
}

}  // namespace

// The order must match the values pushed by the row builders. Tables 2 and 3 share the default
// layout.
std::vector<DbfField> TableFields(int table) {
  switch (table) {
    case 0: return {{"KZ", 'N', 3}, {"P1", 'N', 10}, {"P2", 'N', 10}};
    case 1: return {{"KZ", 'N', 4}, {"POR", 'N', 3}, {"P1", 'N', 10}, {"P2", 'N', 10}, {"P3", 'N', 10}};
    default: return {{"KC", 'N', 4}, {"P1", 'N', 10}};
  }
}

Rows TableRows(int table, const ForestFund& fund, int fillers) {
  switch (table) {
    case 0: return LandCategoryRows(fund, fillers);
    case 1: return SpeciesRows(fund, fillers);
    case 2: return PurposeRows(fund, fillers);
    default: return ReforestationRows(fund, fillers);
  }
}

}  // namespace demo
