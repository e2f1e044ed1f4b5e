// A random operator over the program's real windows: seeded sequences of operator actions
// (every command of the menu, the status bar, the popup and the selector, typing into the
// grid, the settings dialog, the tool windows, the modal windows, random answers to every
// question) over a demo installation of two subjects, checked after every action against
// the main window's rule of agreement and a ledger of the values typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace random_operator {

enum class Act {
  Type,
  Tab,
  AreaStock,
  Selector,
  SelectorKey,
  StatusLevel,
  StatusReconcile,
  StatusCheck,
  CheckShortcut,
  PopupRegion,
  PopupForestry,
  PopupObject,
  Configure,
  Sampling,
  YearColumn,
  Summary,
  Diskette,
  Excel,
  Batch,
  Restore,
  SaveTables,
  CheckButton,
  ReconcileButton,
  CloseToolWindow,
  Activation,
  CheckKey,
  FixSelector,
  Colour,
  KeepWidths,
  Archive,
  ViewLog,
  ViewSettings,
  ClearLog,
  About,
  SampleList,
  SideColumn,
  AutoScale,
  Dump,
  Exit,
};

const char* ActName(Act act);

// One action; its seed draws everything the action chooses (cell, text, answers).
struct Step {
  Act act;
  std::uint32_t seed;
};

struct Sequence {
  std::uint32_t seed;  // draws the installation's starting state
  std::vector<Step> steps;
};

// A sequence of count steps drawn from seed.
Sequence DrawSequence(std::uint32_t seed, int count);

struct Failure {
  std::size_t step;   // the index of the step after (or during) which a check failed
  std::string what;   // the check that failed
  std::string trace;  // what each step did, up to the failure
};

// Runs the sequence on fresh windows over a fresh program folder; the first failed check.
std::optional<Failure> RunSequence(const Sequence& sequence);

// The shortest failing sequence found by dropping steps while the same check still fails.
Sequence Shrink(const Sequence& sequence, const Failure& failure);

// The texts of a failure are Windows-1251 (the program's own texts among them).

// The sequence as C++ text for a regression case.
std::string SequenceText(const Sequence& sequence);

}  // namespace random_operator
