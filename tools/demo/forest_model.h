// The synthetic forest fund of one forestry (or, summed, of a subject) for one year: the
// area, growing stock and mean annual increment of every species by age group, and the
// areas of the land categories that are not forest. Totals are always derived from these
// parts, so every sampled total equals the sum of its parts.
//
// Units of a forestry: areas in hectares, growing stock and increment in hundreds of m3
// (tenths of a thousand m3). A subject's fund is in tenths of a thousand hectares and
// hundredths of a million m3.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace demo {

// Species 0..9 are the main species of the dynamics tables (pine, spruce, fir, larch,
// cedar, high-stemmed oak, low-stemmed oak, beech, birch, aspen); 10 and 11 (alder,
// lime) are other species, forested area outside the main groups.
inline constexpr int kSpecies = 12;
inline constexpr int kMainSpecies = 10;
// Age groups: young, middle-aged, premature, mature and overmature.
inline constexpr int kAges = 4;

enum class SpeciesGroup { Conifer, Hardwood, Softwood, Other, AllMain };
SpeciesGroup GroupOf(int species);
// AllMain holds every main species.
bool InGroup(int species, SpeciesGroup group);

struct Stand {
  std::int64_t Area = 0;
  std::int64_t Stock = 0;
  std::int64_t Increment = 0;
};

struct ForestFund {
  Stand Stands[kSpecies][kAges];
  Stand Overmature[kSpecies];  // part of the mature stands
  std::int64_t Plantations = 0;  // forested area of planted origin
  std::int64_t Unclosed = 0;     // plantations not yet closed
  std::int64_t Nurseries = 0;
  std::int64_t OpenStands = 0;
  std::int64_t Burnt = 0;
  std::int64_t Dead = 0;
  std::int64_t Clearcut = 0;
  std::int64_t Glades = 0;
  std::int64_t NonForest = 0;
  std::int64_t Reconstruction = 0;  // stands needing reconstruction
  double Quality = 1.0;             // site quality of the forestry, scales stock per hectare
  double Growth = 1.0;              // growth of stock per hectare since the first year
};

// The first year of a forestry of plausible size and composition.
ForestFund MakeForestry(std::mt19937& rng);
// The next year: ageing, felling, fire, planting, closing of plantations, natural
// regeneration and transfers of land.
ForestFund NextYear(const ForestFund& fund, std::mt19937& rng);
// The subject's fund from its forestries, rounded into subject units.
ForestFund SubjectFund(const std::vector<ForestFund>& forestries);

Stand SumStands(const ForestFund& fund, SpeciesGroup group, int age);  // age -1: all ages
Stand SumOvermature(const ForestFund& fund, SpeciesGroup group);
Stand SpeciesTotal(const ForestFund& fund, int species);
std::int64_t ForestedArea(const ForestFund& fund);
std::int64_t ReforestationFund(const ForestFund& fund);
std::int64_t NonCoveredArea(const ForestFund& fund);
std::int64_t TotalArea(const ForestFund& fund);

// R(p, d): p / d rounded, an exact half down; 0 when d <= 0.
std::int64_t RoundedRatio(std::int64_t p, std::int64_t d);
// Splits a total into parts by weights, the remainders going to the largest fractions.
std::vector<std::int64_t> Apportion(std::int64_t total, const std::vector<int>& weights);

}  // namespace demo
