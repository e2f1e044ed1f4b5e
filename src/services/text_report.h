// The text report: the template "shbln09.txt" filled with the current object's tables. The
// template carries the layout; the report overwrites characters of its table lines with
// right-aligned values and of its heading lines with the two years. Positions count
// characters from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

inline constexpr const char* ReportTemplateName = "shbln09.txt";
inline constexpr int MaxColumnSeparators = 20;

// The column end positions of the last "$" line, entries 1 to 20 (entry 0 unused).
extern std::array<std::int32_t, MaxColumnSeparators + 1> ColumnSeparators;

// Records p - 1 for every '|' at a position p from 4 on, left to right, in entries 1, 2, ...
// (at most 20); the other entries keep their values. A line shorter than 4 changes nothing.
void ScanColumnSeparators(std::string_view line);
// ColumnSeparators[i] for i in 1..20, else 0.
std::int32_t GetSeparatorPos(std::int32_t i);
// Overwrites characters of line so that the last character of s stands at position pos;
// characters that would fall outside the line are dropped.
void PutRightAligned(std::int32_t pos, std::string_view s, std::string& line);

// Writes the working-set values of one table row into a template line (table 4 at the
// separators 14 to 17, every other table from separator 3 on). Zero cells and rows outside
// the table write nothing.
void FillReportRow(int type, int row, int level, std::string& line);

struct ReportRequest {
  std::string ObjectCode;  // 8 characters
  std::string ObjectName;  // from the blank after the code
  std::string YearCaption1;
  std::string YearCaption2;
  int Level = 1;
};

// The report lines built from the template's content: first the code and the name, then
// the template's non-empty lines filled in. A "$" line whose characters 2-3 are not a
// number raises EConvertError.
std::vector<std::string> BuildReportLines(std::string_view templateText, const ReportRequest& request);

void ResetTextReportForTesting();
