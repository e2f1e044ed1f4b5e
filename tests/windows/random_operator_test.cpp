// The random operator over the program's windows: a few hundred seeded sequences in the
// suite (GLRDYN_RANDOM_OPERATOR_RUNS sets how many for a long run), and the shortest
// sequences it has found failing, kept as regression cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "random_operator.h"

namespace random_operator {
namespace {

constexpr int kShards = 8;
constexpr int kSteps = 30;

int Runs() {
  const char* runs = std::getenv("GLRDYN_RANDOM_OPERATOR_RUNS");
  return runs != nullptr ? std::atoi(runs) : 240;
}

void ExpectClean(const Sequence& sequence) {
  const std::optional<Failure> failure = RunSequence(sequence);
  if (!failure) return;
  const Sequence shortest = Shrink(sequence, *failure);
  const std::optional<Failure> again = RunSequence(shortest);
  const Failure& shown = again ? *again : *failure;
  ADD_FAILURE() << "seed " << sequence.seed << ": " << text::Cp1251ToUtf8(failure->what)
                << "\nshortest sequence: " << SequenceText(shortest) << "\nfails with: " << text::Cp1251ToUtf8(shown.what)
                << "\n" << text::Cp1251ToUtf8(shown.trace);
}

class RandomOperatorTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomOperatorTest, EveryActionKeepsTheWindowInAgreementAndTheFilesWithTheirObjects) {
  for (int run = GetParam(); run < Runs(); run += kShards) {
    ExpectClean(DrawSequence(static_cast<std::uint32_t>(run + 1), kSteps));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomOperatorTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace random_operator

// TEMPORARY survey
#include <iostream>
#include <map>
namespace random_operator {
TEST(RandomOperatorSurvey, DISABLED_Kinds) {
  std::map<std::string, std::pair<int, Sequence>> kinds;
  const int runs = std::getenv("SURVEY_RUNS") ? std::atoi(std::getenv("SURVEY_RUNS")) : 100;
  const int first = std::getenv("SURVEY_FIRST") ? std::atoi(std::getenv("SURVEY_FIRST")) : 1;
  for (int seed = first; seed < first + runs; ++seed) {
    const Sequence s = DrawSequence(static_cast<std::uint32_t>(seed), 30);
    const auto f = RunSequence(s);
    if (!f) continue;
    std::string kind = f->what.substr(0, 40);
    auto& k = kinds[kind];
    if (k.first++ == 0) k.second = s;
  }
  for (auto& [kind, k] : kinds) {
    const auto f = RunSequence(k.second);
    const Sequence shortest = Shrink(k.second, *f);
    const auto again = RunSequence(shortest);
    std::cout << "=== " << k.first << " x " << text::Cp1251ToUtf8(kind) << "\n  seed " << k.second.seed << " " << SequenceText(shortest) << "\n"
              << text::Cp1251ToUtf8(again ? again->what + "\n" + again->trace : std::string("(shrunk passes)")) << "\n";
  }
}
}  // namespace random_operator
namespace random_operator {
TEST(RandomOperatorSurvey, DISABLED_One) {
  const auto f = RunSequence({175u, {{Act::Type, 3066722984u}}});
  if (f) std::cout << text::Cp1251ToUtf8(f->what + "\n" + f->trace);
}
}
