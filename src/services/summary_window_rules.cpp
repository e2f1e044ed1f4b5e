/*
 * Holds the rules of summing work files, free of widgets: which forestries belong to a result,
 * which files are read and what the protocol says. A forestry run goes through
 * StartForestrySummary, AddForestryFiles and FinishForestrySummary in that order, sharing the
 * accumulators and SumLeftParts with the model. AddYearFiles instead sums one object over several
 * years and leaves the sums in the accumulators.
 */
#include "services/summary_window_rules.h"

#include "model/summary.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"

namespace summary_rules {

namespace {

// Characters from..to (1-based) of a text, as far as it reaches.
std::string Chars(std::string_view s, std::size_t from, std::size_t to) {
  // Text that ends early gives what there is: characters 5 to 6 of "12345" are "5", and of "1234"
  // nothing.
  if (s.size() < from) return std::string();
  return std::string(s.substr(from - 1, to - from + 1));
}

}  // namespace

// A result line starting "110000" has the pair "00", so the key is "1100" and all lines beginning
// with it are ticked. "110012" is its own key and ticks only lines with these six characters. A
// list line with "76" in places 5 and 6 ignores the key and is ticked only when the result's pair
// is "76" or "77".
std::optional<std::vector<bool>> AgreedForestries(std::string_view resultLine,
                                                  const std::vector<std::string>& forestryLines) {
  const std::string head = Chars(resultLine, 1, 6);
  if (head.empty() || head[0] != '1') return std::nullopt;
  const std::string pair = Chars(head, 5, 6);
  const bool wholeSubject = pair == "00" || pair == "77";
  const std::string key = wholeSubject ? Chars(head, 1, 4) : head;
  const bool group76 = pair == "77" || pair == "76";
  std::vector<bool> ticks;
  for (const std::string& line : forestryLines)
    ticks.push_back(Chars(line, 5, 6) == "76" ? group76 : line.compare(0, key.size(), key) == 0);
  return ticks;
}

void AccumulateWithProtocol(const std::string& path, const std::string& label, std::string_view separator,
                            const AddLine& addLine) {
  // A missing file is noted and skipped; the run goes on with the next one.
  if (!files::FileExists(path)) {
    addLine(label + "  файл не найден"_w);
    return;
  }
  const bool whole = AccumulateWorkFile(path);
  addLine(label + std::string(separator) + path);
  if (!whole) addLine(label + "  файл короче рабочего файла, недостающие ячейки приняты за 0"_w);
}

void StartForestrySummary(bool inObjectUnits, bool savedVersions, const AddLine& addLine) {
  // Comes before any clearing, so that the finishing step has the tables' left parts to put back.
  SaveLeftParts();
  ClearAccumulatorRightParts();
  if (inObjectUnits) ClearAccumulatorLeftParts();
  addLine("Свод"_w);
  if (savedVersions) addLine("только сохраненные версии  файлов записки"_w);
}

void AddForestryFiles(const std::vector<std::string>& lines, bool savedVersions, std::string_view rezDir,
                      std::string_view workFileExt, const AddLine& addLine) {
  for (const std::string& line : lines) {
    // For the line code "11001234" a saved version is looked up as "001234", the current file as
    // "11001234".
    const std::string key = savedVersions ? Chars(line, 3, 8) : Chars(line, 1, 8);
    AccumulateWithProtocol(WorkFilePath(rezDir, key, workFileExt), key, "", addLine);
  }
}

void FinishForestrySummary(const std::optional<std::string>& resultPath) {
  // Rounding comes before the write, so the file receives the rounded sums.
  if (SumLeftParts == 0) RoundAccumulators();
  if (resultPath)
    RestoreTablesAndWrite(*resultPath);
  else
    RestoreTables();
}

bool AddYearFiles(std::string_view folder, std::string_view objectName, int lastYear, int years,
                  const AddLine& addLine) {
  ClearAccumulatorRightParts();
  ClearAccumulatorLeftParts();
  SumLeftParts = 1;
  // One year is nothing to sum, yet the accumulators are already cleared and SumLeftParts is 1 at
  // this point.
  if (years <= 1) return false;
  for (int i = 0; i < years; ++i) {
    // Goes back from the last year: 2005 with 3 years takes 2005, 2004 and 2003. The folder is
    // joined as it stands, so it must end with its separator.
    const std::string name = std::string(objectName) + WorkFileExt(lastYear - i);
    AccumulateWithProtocol(std::string(folder) + name, name, " ", addLine);
  }
  return true;
}

}  // namespace summary_rules
