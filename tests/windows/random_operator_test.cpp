// The random operator over the program's windows: a few hundred seeded sequences in the
// suite (GLRDYN_RANDOM_OPERATOR_RUNS sets how many for a long run), and the shortest
// sequences it has found failing, kept as regression cases.
#include "random_operator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/text.h"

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
                << "\nshortest sequence: " << SequenceText(shortest)
                << "\nfails with: " << text::Cp1251ToUtf8(shown.what) << "\n"
                << text::Cp1251ToUtf8(shown.trace);
}

class RandomOperatorTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomOperatorTest, EveryActionKeepsTheWindowInAgreementAndTheFilesWithTheirObjects) {
  for (int run = GetParam(); run < Runs(); run += kShards) {
    ExpectClean(DrawSequence(static_cast<std::uint32_t>(run + 1), kSteps));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomOperatorTest, ::testing::Range(0, kShards));

// The shortest sequences that failed on the window as it was, one per fault.
TEST(RandomOperatorRegression, SequencesThatOnceFailedRunClean) {
  const struct {
    const char* fault;
    Sequence sequence;
  } cases[] = {
      // "Применить" at forestry level made the subject current at level 1.
      {"applied at forestry level", {5u, {{Act::StatusLevel, 4200432988u}, {Act::Configure, 1322904761u}}}},
      // The dialog wrote the record while open; its close button left another subject's list.
      {"dialog closed without applying",
       {577u, {{Act::Configure, 993735419u}, {Act::Configure, 3906831474u}}}},
      // The level switch changed the level and the screen before asking about the changes.
      {"level switch asks first", {6u, {{Act::Type, 2486178779u}, {Act::StatusLevel, 2914152050u}}}},
      // The popup's level items left the model and the settings at the other level.
      {"popup level item", {9u, {{Act::PopupForestry, 3016902785u}}}},
      // A typed text without digits, or a settled cause cell, left the grid showing another value.
      {"grid after typing", {91u, {{Act::Type, 1318278001u}}}},
      {"grid after settling", {96u, {{Act::StatusReconcile, 3906282918u}, {Act::Type, 2039439750u}}}},
      // "Применить" without a subject left the changed tables of the object before, unasked.
      {"applied without a subject", {17u, {{Act::Type, 2278852751u}, {Act::Configure, 1286918577u}}}},
      // F4 in the reconciliation settled the rows without counting them as changes.
      {"F4 settles", {202u, {{Act::StatusReconcile, 1766186961u}, {Act::CheckKey, 959144048u}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    ExpectClean(c.sequence);
  }
}

}  // namespace
}  // namespace random_operator
