/*
 * Fills a text template by overwriting characters in place, so the layout keeps its width.
 * BuildReportLines walks the template once: a section mark chooses the table, a "$" line measures
 * the column ends into the global ColumnSeparators, and the numbered lines after it take table
 * rows through FillReportRow. A "$" line therefore has to come before its rows, and two reports
 * must not be built at the same time.
 */
#include "services/text_report.h"

#include <algorithm>

#include "model/cell_format.h"
#include "model/table_store.h"
#include "platform/files.h"
#include "platform/text.h"

std::array<std::int32_t, MaxColumnSeparators + 1> ColumnSeparators{};

namespace {

// Indexed by type - 1; the 4 columns of table 4 match separators 14 to 17.
constexpr std::array<int, TableTypeCount> kReportColumns = {16, 15, 8, 4, 10, 15};
constexpr std::array<int, 6> kSectionTables = {0, 1, 2, 6, 3, 5};  // index section 1..5
constexpr char kSectionStart = '\x02';

// StrToInt: blanks before an optional sign and digits, nothing after them.
void CheckInteger(const std::string& s) {
  std::size_t i = s.find_first_not_of(' ');
  if (i != std::string::npos && (s[i] == '-' || s[i] == '+')) ++i;
  const bool digits = i < s.size() && std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i), s.end(),
                                                  [](char ch) { return ch >= '0' && ch <= '9'; });
  if (!digits) text::RaiseNotAnInteger(s);
}

void SetChar(std::string& line, std::size_t pos, char ch) {
  if (pos >= 1 && pos <= line.size()) line[pos - 1] = ch;
}

bool IsDigit1To(char ch, char last) { return ch >= '1' && ch <= last; }

// The positions of the two year labels on a heading line, by section.
void YearPositions(int section, std::int32_t& a, std::int32_t& b) {
  // Section 4 has no entry, so a and b keep what an earlier heading set: 35 and 45 after a heading
  // in section 3.
  if (section == 1) a = 33, b = 43;
  if (section == 2 || section == 3) a = 35, b = 45;
  if (section == 5) a = 46, b = 56;
}

}  // namespace

void ScanColumnSeparators(std::string_view line) {
  if (line.size() < 4) return;
  int entry = 1;
  // p - 1 is the character just before the bar, where a right-aligned value ends: a bar at
  // position 12 gives 11.
  for (std::size_t p = 4; p <= line.size() && entry <= MaxColumnSeparators; ++p)
    if (line[p - 1] == '|') ColumnSeparators[entry++] = static_cast<std::int32_t>(p - 1);
}

std::int32_t GetSeparatorPos(std::int32_t i) {
  return i >= 1 && i <= MaxColumnSeparators ? ColumnSeparators[static_cast<std::size_t>(i)] : 0;
}

void PutRightAligned(std::int32_t pos, std::string_view s, std::string& line) {
  for (std::size_t k = 0; k < s.size(); ++k) {
    // Signed arithmetic lets the position run below 1 without wrapping. With pos 10 and "123", the
    // 3 goes to 10, the 2 to 9 and the 1 to 8.
    const std::int64_t at = static_cast<std::int64_t>(pos) - static_cast<std::int64_t>(k);
    if (at >= 1 && at <= static_cast<std::int64_t>(line.size()))
      line[static_cast<std::size_t>(at - 1)] = s[s.size() - 1 - k];
  }
}

void FillReportRow(int type, int row, int level, std::string& line) {
  if (!IsTableType(type) || row < 1 || row > RowCount(type)) return;
  const int firstSeparator = type == 4 ? 14 : 3;
  for (int c = 1; c <= kReportColumns[type - 1]; ++c) {
    const std::string value = text::Trim(FormatCell(type, level, row, GetCell(type, row, c)));
    // A separator that was not recorded gives position 0, and PutRightAligned then drops the whole
    // value.
    PutRightAligned(GetSeparatorPos(c + firstSeparator - 1), value, line);
  }
}

std::vector<std::string> BuildReportLines(std::string_view templateText, const ReportRequest& request) {
  TextReader in{std::string(templateText)};
  std::vector<std::string> lines{request.ObjectCode + " " + request.ObjectName};
  const std::string year1 = text::Copy(request.YearCaption1, 1, 4);
  const std::string year2 = text::Copy(request.YearCaption2, 1, 4);
  int section = 0, row = 1, row4 = 0;
  std::int32_t a = 0, b = 0;
  bool table4 = false;
  while (!in.Eof()) {
    std::string line = in.ReadLine();
    if (line.empty()) continue;
    if (line[0] == kSectionStart) {
      ++section;
      line[0] = ' ';
    } else if (line[0] == '$') {
      // Has to read the number before the marker characters are overwritten below: " 5" passes, "5
      // " raises.
      CheckInteger(text::Copy(line, 2, 2));
      row = 1;
      row4 = 1;
      ScanColumnSeparators(line);
      SetChar(line, 1, '|');
      SetChar(line, 2, ' ');
      SetChar(line, 3, ' ');
    } else if (line[0] == '|') {
      table4 = section == 4;
      // A digit 1 to 9 after the bar marks a table row; other bar lines, such as headings, do not
      // advance row.
      if (line.size() >= 2 && IsDigit1To(line[1], '9') && section >= 1 && section <= 5)
        FillReportRow(kSectionTables[static_cast<std::size_t>(section)], row++, request.Level, line);
    }
    if (line.find("Показатели"_w) != std::string::npos) {
      YearPositions(section, a, b);
      PutRightAligned(a, year1, line);
      PutRightAligned(b, year2, line);
      if (section == 4) {
        PutRightAligned(131, year1, line);
        PutRightAligned(139, year2, line);
      }
    }
    // Tested apart from the table 3 row, because one template line can carry a row of both tables;
    // row4 counts on its own.
    if (table4 && line.size() >= 103 && IsDigit1To(line[102], '5'))
      FillReportRow(4, row4++, request.Level, line);
    lines.push_back(std::move(line));
  }
  return lines;
}

void ResetTextReportForTesting() { ColumnSeparators.fill(0); }
