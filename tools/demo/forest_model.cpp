/*
 * Creates a forestry's fund, carries it forward year by year and sums forestries into a subject.
 * Areas are the primary data: MakeForestry and NextYear settle them first, and RecomputeStock then
 * derives stock and increment from them. Areas move in whole units, with the same integer taken
 * from one category and added to another, so land is neither lost nor created by rounding. Random
 * draws come from the caller's generator, so the order of calls and of draws decides the result
 * for a given seed.
 */
#include "forest_model.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace demo {

namespace {

// Stock per hectare (m3) by age group, and mean annual increment per hectare (m3).
constexpr double kStockPerHa[kAges] = {25, 110, 180, 240};
// The overmature rates apply only to the overmature part of the last age group; the rest of that
// group uses the last entry of the per-age arrays.
constexpr double kOvermatureStockPerHa = 265;
constexpr double kIncrementPerHa[kAges] = {1.6, 2.4, 2.1, 1.4};
constexpr double kOvermatureIncrementPerHa = 0.7;
// Productivity of each species relative to pine.
constexpr double kSpeciesFactor[kSpecies] = {1.0, 1.1, 1.0, 0.9, 1.2, 0.9, 0.5, 1.1, 0.8, 0.9, 0.7, 0.8};
// Share of the forested area per species, in thousandths.
constexpr int kSpeciesShare[kSpecies] = {300, 150, 30, 20, 20, 30, 10, 10, 250, 120, 40, 20};
constexpr int kAgeShare[kAges] = {20, 35, 20, 25};

double Uniform(std::mt19937& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

// Rounds down, so for a fraction from 0 to 1 the part never exceeds a non-negative value, and
// subtracting it cannot go below zero.
std::int64_t Part(std::int64_t value, double fraction) { return static_cast<std::int64_t>(std::floor(value * fraction)); }

// Hectares times m3 per hectare, in units of 100 m3: 150 ha at 25 m3 are 3750 m3, or 37.5 units,
// rounded to 38.
std::int64_t HundredsOfM3(std::int64_t area, double perHa) { return std::llround(area * perHa / 100.0); }

// The last age group contains the overmature stands, so it is computed as overmature plus the
// rest. With factor and Growth 1, 1000 ha of which 300 are overmature give 795 + 1680 = 2475 units
// of stock. Growth scales stock but not increment. Run this after every change of area, Quality or
// Growth, or the stocks no longer fit the areas.
void RecomputeStock(ForestFund& f) {
  for (int s = 0; s < kSpecies; ++s) {
    const double factor = kSpeciesFactor[s] * f.Quality;
    for (int a = 0; a < kAges; ++a) {
      Stand& st = f.Stands[s][a];
      const std::int64_t overArea = a == kAges - 1 ? f.Overmature[s].Area : 0;
      const std::int64_t overStock = HundredsOfM3(overArea, kOvermatureStockPerHa * factor * f.Growth);
      const std::int64_t overInc = HundredsOfM3(overArea, kOvermatureIncrementPerHa * factor);
      st.Stock = overStock + HundredsOfM3(st.Area - overArea, kStockPerHa[a] * factor * f.Growth);
      st.Increment = overInc + HundredsOfM3(st.Area - overArea, kIncrementPerHa[a] * factor);
      if (a == kAges - 1) f.Overmature[s] = Stand{overArea, overStock, overInc};
    }
  }
}

// The planted share expected from the present areas: 60 % of young and 15 % of middle-aged pine
// and spruce.
std::int64_t PlannedPlantations(const ForestFund& f) {
  return Part(f.Stands[0][0].Area + f.Stands[1][0].Area, 0.6) + Part(f.Stands[0][1].Area + f.Stands[1][1].Area, 0.15);
}

// One divisor serves both unit changes: 100 ha make a tenth of a thousand hectares, and 100 units
// of 100 m3 make a hundredth of a million m3. Halves go up: 149 gives 1, 150 gives 2.
std::int64_t RoundHundredth(std::int64_t v) { return (v + 50) / 100; }

}  // namespace

SpeciesGroup GroupOf(int species) {
  if (species < 5) return SpeciesGroup::Conifer;
  if (species < 8) return SpeciesGroup::Hardwood;
  if (species < kMainSpecies) return SpeciesGroup::Softwood;
  return SpeciesGroup::Other;
}

bool InGroup(int species, SpeciesGroup group) {
  return group == SpeciesGroup::AllMain ? species < kMainSpecies : GroupOf(species) == group;
}

ForestFund MakeForestry(std::mt19937& rng) {
  ForestFund f;
  const auto total = static_cast<std::int64_t>(Uniform(rng, 30000, 120000));
  const std::int64_t forested = Part(total, Uniform(rng, 0.74, 0.86));
  f.Quality = Uniform(rng, 0.8, 1.2);
  std::vector<int> shares(kSpeciesShare, kSpeciesShare + kSpecies);
  // The varied weights need not add up to 1000, since Apportion divides by their actual sum.
  for (int& w : shares) w = static_cast<int>(w * Uniform(rng, 0.6, 1.4));
  const std::vector<std::int64_t> bySpecies = Apportion(forested, shares);
  for (int s = 0; s < kSpecies; ++s) {
    std::vector<int> ages(kAgeShare, kAgeShare + kAges);
    for (int& w : ages) w = static_cast<int>(w * Uniform(rng, 0.7, 1.3));
    const std::vector<std::int64_t> byAge = Apportion(bySpecies[s], ages);
    for (int a = 0; a < kAges; ++a) f.Stands[s][a].Area = byAge[a];
    f.Overmature[s].Area = Part(byAge[kAges - 1], 0.3);
  }
  f.Unclosed = Part(total, 0.010);
  f.Nurseries = Part(total, 0.0005);
  f.OpenStands = Part(total, 0.003);
  f.Burnt = Part(total, 0.002);
  f.Dead = Part(total, 0.002);
  f.Clearcut = Part(total, 0.015);
  f.Glades = Part(total, 0.005);
  // The remainder closes the balance, so TotalArea returns exactly total. The categories counted
  // by NonCoveredArea must be set before this line. They take at most 3.75 % and forest at most 86
  // %, which leaves the remainder positive.
  f.NonForest = total - forested - NonCoveredArea(f);
  f.Plantations = PlannedPlantations(f);
  f.Reconstruction = Part(forested, 0.008);
  RecomputeStock(f);
  return f;
}

ForestFund NextYear(const ForestFund& old, std::mt19937& rng) {
  ForestFund f = old;
  // Ageing, oldest group first so that no area moves twice.
  for (int s = 0; s < kSpecies; ++s) {
    Stand* st = f.Stands[s];
    // Must run before the loop, so that area entering the mature group this year is not counted as
    // a candidate for overmature.
    f.Overmature[s].Area += Part(st[3].Area - f.Overmature[s].Area, 0.03);
    for (int a = kAges - 1; a > 0; --a) {
      // The amounts are taken from last year's areas: 5 % of young, 6 % of middle-aged and 7 % of
      // premature. With 1000 ha young and 2000 ha middle-aged, the middle group ends at 2000 - 120
      // + 50 = 1930.
      const std::int64_t moved = Part(old.Stands[s][a - 1].Area, 0.04 + 0.01 * a);
      st[a].Area += moved;
      st[a - 1].Area -= moved;
    }
  }
  // Felling of mature conifers and softwoods, overmature stands first.
  std::int64_t felled = 0;
  for (int s = 0; s < kMainSpecies; ++s) {
    if (GroupOf(s) == SpeciesGroup::Hardwood) continue;
    const std::int64_t area = Part(f.Stands[s][3].Area, Uniform(rng, 0.01, 0.025));
    // At most half of the felled area is taken from overmature stands. Since these are part of the
    // mature area, the full felled area still comes off the mature group below.
    const std::int64_t fromOver = std::min(f.Overmature[s].Area, area / 2);
    f.Overmature[s].Area -= fromOver;
    f.Stands[s][3].Area -= area;
    felled += area;
  }
  // Fire in young and middle-aged pine.
  const std::int64_t burntYoung = Part(f.Stands[0][0].Area, Uniform(rng, 0.0, 0.006));
  const std::int64_t burntMiddle = Part(f.Stands[0][1].Area, Uniform(rng, 0.0, 0.003));
  f.Stands[0][0].Area -= burntYoung;
  f.Stands[0][1].Area -= burntMiddle;
  // Planting on last year's clearcuts and burnt areas.
  const std::int64_t plantedClearcut = Part(old.Clearcut, 0.5);
  const std::int64_t plantedBurnt = Part(old.Burnt, 0.3);
  // Closing of plantations into young pine and spruce.
  const std::int64_t closed = Part(old.Unclosed, 0.25);
  f.Stands[0][0].Area += Part(closed, 0.7);
  // Spruce gets the remainder rather than its own 30 %, so both parts add up to closed: 101 ha
  // split into 70 and 31.
  f.Stands[1][0].Area += closed - Part(closed, 0.7);
  // Natural regeneration of glades and dead stands into young birch.
  const std::int64_t regenerated = Part(old.Glades, 0.2) + Part(old.Dead, 0.2);
  f.Stands[8][0].Area += regenerated;
  const std::int64_t died = Part(f.Stands[9][1].Area, 0.002);
  f.Stands[9][1].Area -= died;

  // Each amount here is the counterpart of a change to the stands or to another category. Up to
  // this point total area is unchanged; only the later transfers of non-forest land alter it.
  f.Clearcut = old.Clearcut - plantedClearcut + felled;
  f.Burnt = old.Burnt - plantedBurnt + burntYoung + burntMiddle;
  f.Unclosed = old.Unclosed - closed + plantedClearcut + plantedBurnt;
  f.Glades = old.Glades - Part(old.Glades, 0.2);
  f.Dead = old.Dead - Part(old.Dead, 0.2) + died;
  // Felling can take more from the mature group than from its overmature part, so the part is
  // capped at the whole.
  for (int s = 0; s < kSpecies; ++s) f.Overmature[s].Area = std::min(f.Overmature[s].Area, f.Stands[s][3].Area);
  // Grows by the closed plantations at most, and is held down when the pine and spruce areas no
  // longer support the old figure.
  f.Plantations = std::min(old.Plantations + closed, PlannedPlantations(f) + closed);
  // Transfers of non-forest land to and from other users.
  const std::int64_t received = Part(TotalArea(old), Uniform(rng, 0.0, 0.002));
  const std::int64_t transferred = Part(old.NonForest, Uniform(rng, 0.0, 0.004));
  f.NonForest = old.NonForest + received - transferred;
  // Needs the final stand areas, as RecomputeStock does below.
  f.Reconstruction = Part(ForestedArea(f), 0.008);
  f.Growth = old.Growth * 1.006;
  RecomputeStock(f);
  return f;
}

// Sums in forestry units and rounds once at the end: three areas of 140 ha give 420 and then 4,
// where rounding each first would give 3. Totals must be derived from the rounded parts to agree
// with them. The result keeps the default Quality and Growth and is in subject units, so it does
// not suit NextYear, which reckons in hectares. An empty list gives a fund of zeros.
ForestFund SubjectFund(const std::vector<ForestFund>& forestries) {
  ForestFund sum;
  auto add = [](Stand& to, const Stand& from) {
    to.Area += from.Area;
    to.Stock += from.Stock;
    to.Increment += from.Increment;
  };
  for (const ForestFund& f : forestries) {
    for (int s = 0; s < kSpecies; ++s) {
      for (int a = 0; a < kAges; ++a) add(sum.Stands[s][a], f.Stands[s][a]);
      add(sum.Overmature[s], f.Overmature[s]);
    }
    sum.Plantations += f.Plantations;
    sum.Unclosed += f.Unclosed;
    sum.Nurseries += f.Nurseries;
    sum.OpenStands += f.OpenStands;
    sum.Burnt += f.Burnt;
    sum.Dead += f.Dead;
    sum.Clearcut += f.Clearcut;
    sum.Glades += f.Glades;
    sum.NonForest += f.NonForest;
    sum.Reconstruction += f.Reconstruction;
  }
  auto scale = [](Stand& st) { st = Stand{RoundHundredth(st.Area), RoundHundredth(st.Stock), RoundHundredth(st.Increment)}; };
  for (int s = 0; s < kSpecies; ++s) {
    for (Stand& st : sum.Stands[s]) scale(st);
    scale(sum.Overmature[s]);
  }
  for (std::int64_t* v : {&sum.Plantations, &sum.Unclosed, &sum.Nurseries, &sum.OpenStands, &sum.Burnt, &sum.Dead,
                          &sum.Clearcut, &sum.Glades, &sum.NonForest, &sum.Reconstruction})
    *v = RoundHundredth(*v);
  return sum;
}

// Any negative age means all ages. Overmature stands are not added, as the last age group already
// holds them.
Stand SumStands(const ForestFund& f, SpeciesGroup group, int age) {
  Stand out;
  for (int s = 0; s < kSpecies; ++s) {
    if (!InGroup(s, group)) continue;
    for (int a = 0; a < kAges; ++a) {
      if (age >= 0 && a != age) continue;
      out.Area += f.Stands[s][a].Area;
      out.Stock += f.Stands[s][a].Stock;
      out.Increment += f.Stands[s][a].Increment;
    }
  }
  return out;
}

Stand SumOvermature(const ForestFund& f, SpeciesGroup group) {
  Stand out;
  for (int s = 0; s < kSpecies; ++s) {
    if (!InGroup(s, group)) continue;
    out.Area += f.Overmature[s].Area;
    out.Stock += f.Overmature[s].Stock;
    out.Increment += f.Overmature[s].Increment;
  }
  return out;
}

Stand SpeciesTotal(const ForestFund& f, int species) {
  Stand out;
  for (const Stand& st : f.Stands[species]) {
    out.Area += st.Area;
    out.Stock += st.Stock;
    out.Increment += st.Increment;
  }
  return out;
}

// Covers the other species too, so it can exceed the AllMain area.
std::int64_t ForestedArea(const ForestFund& f) {
  std::int64_t area = 0;
  for (int s = 0; s < kSpecies; ++s) area += SpeciesTotal(f, s).Area;
  return area;
}

std::int64_t ReforestationFund(const ForestFund& f) { return f.Burnt + f.Dead + f.Clearcut + f.Glades; }

// Already includes the reforestation fund; adding that again would count it twice.
std::int64_t NonCoveredArea(const ForestFund& f) { return f.Unclosed + f.Nurseries + f.OpenStands + ReforestationFund(f); }

std::int64_t TotalArea(const ForestFund& f) { return ForestedArea(f) + NonCoveredArea(f) + f.NonForest; }

std::int64_t RoundedRatio(std::int64_t p, std::int64_t d) {
  if (d <= 0) return 0;
  // For p not negative: 5 / 2 leaves 1, and 2 is not above 2, so the result stays 2; 7 / 4 leaves
  // 3, and 6 is above 4, so it becomes 2.
  const std::int64_t q = p / d, r = p % d;
  return 2 * r > d ? q + 1 : q;
}

// Weights must not be negative. A total of 11 over 40, 25, 35 first gives 4, 2, 3 with remainders
// 40, 75, 85; the two units left go to the third and second part, giving 4, 3, 4. A total or
// weight sum of zero or less gives all zeros.
std::vector<std::int64_t> Apportion(std::int64_t total, const std::vector<int>& weights) {
  const std::int64_t sum = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
  std::vector<std::int64_t> parts(weights.size(), 0);
  if (sum <= 0 || total <= 0) return parts;
  std::vector<std::pair<std::int64_t, std::size_t>> remainders;
  std::int64_t given = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    parts[i] = total * weights[i] / sum;
    given += parts[i];
    remainders.emplace_back(total * weights[i] % sum, i);
  }
  // The stable sort gives equal remainders to the earlier part first, which keeps the result
  // reproducible.
  std::stable_sort(remainders.begin(), remainders.end(), [](auto& x, auto& y) { return x.first > y.first; });
  for (std::size_t i = 0; given < total; ++i, ++given) ++parts[remainders[i % remainders.size()].second];
  return parts;
}

}  // namespace demo
