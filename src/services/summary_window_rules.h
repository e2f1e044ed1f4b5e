// What the summary windows do without a widget: which forestries belong to a result
// object, and the adding of work files into the accumulator set with the protocol lines
// each file gives.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace summary_rules {

using AddLine = std::function<void(const std::string& line)>;

// The ticks that the agreement step gives the forestry lines for a result object line:
// "..00" in characters 5-6 takes the forestries of characters 1-4 except group 76, "..77"
// all of them, "..76" group 76 only, any other pair the forestries of characters 1-6.
// nullopt when the line is empty or does not begin with '1' (the step does nothing then).
std::optional<std::vector<bool>> AgreedForestries(std::string_view resultLine,
                                                  const std::vector<std::string>& forestryLines);

// Adds one work file into the accumulator set when it exists: protocol line label +
// separator + path; a missing file gives label + "  файл не найден" and adds nothing;
// a file shorter than a work file is added with its missing cells as 0 and gives one
// more line saying so. An unreadable file raises the run-time I/O error.
void AccumulateWithProtocol(const std::string& path, const std::string& label, std::string_view separator,
                            const AddLine& addLine);

// Prepares the accumulator set for a summary of forestries: the working left parts (the
// loaded object's) go into it, its right parts are cleared, and in the forestries' units
// its left parts too. Then the protocol lines "Свод" and, for saved versions, the line
// that says so.
void StartForestrySummary(bool inObjectUnits, bool savedVersions, const AddLine& addLine);

// Adds the work file (characters 1 to 8 of each line) or the saved version (characters
// 3 to 8) of each forestry line under rezDir. A code that cannot name a file raises.
void AddForestryFiles(const std::vector<std::string>& lines, bool savedVersions, std::string_view rezDir,
                      std::string_view workFileExt, const AddLine& addLine);

// Rounds the sums into subject units unless SumLeftParts is 1, and makes them the working
// tables, written to resultPath when there is one.
void FinishForestrySummary(const std::optional<std::string>& resultPath);

// The summary of several years: clears the accumulator set and sets SumLeftParts to 1;
// for more than one year adds folder + objectName + ".0" + yy for the years lastYear,
// lastYear - 1, ... (years in all) and returns true; false when years is 1 or less.
bool AddYearFiles(std::string_view folder, std::string_view objectName, int lastYear, int years,
                  const AddLine& addLine);

}  // namespace summary_rules
