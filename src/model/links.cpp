#include "model/links.h"

#include <string>

#include "model/checks_column.h"
#include "model/table_store.h"
#include "platform/text.h"

using namespace check_rules;

namespace {

constexpr int kForestedRow = 2;  // table 1, "1.1."
constexpr int kTotalRow = 1;     // table 2, "1."
constexpr int kLostColumn = 6;   // table 2, "Погибло"

void ReportLink(std::string line) {
  CheckProtocol.push_back(std::move(line));
  ErrorFound = 1;
}

}  // namespace

void CheckInterTableLinks() {
  const Block t1 = WorkingSet.Right(1);
  const Block t2 = WorkingSet.Right(2);
  CheckProtocol.push_back("Увязки между таблицами"_w);
  CheckProtocol.push_back("T1 - T2");
  bool failed = false;
  // Received, transferred, the two conversions and felled: table 2's change may not exceed
  // the magnitude of the same change of forested land.
  for (int k = 1; k <= 5; ++k) {
    if (Abs(t1.At(kForestedRow, k)) < Value(t2.At(kTotalRow, k))) {
      ReportLink("графа "_w + std::to_string(k + 6) + "  T2 > T1");
      failed = true;
    }
  }
  // Table 2's losses against lost plantations plus losses to fire of table 1.
  if (Abs(t1.At(kForestedRow, 7)) + Abs(t1.At(kForestedRow, 8)) < Value(t2.At(kTotalRow, kLostColumn))) {
    ReportLink(" Графа \"погибло\"(строка 1) в Т2 больше чем сумма граф 15,16 по строке 1.1 в Т1 "_w);
    failed = true;
  }
  if (!failed) CheckProtocol.push_back("  Т2 согласована с Т1"_w);
}
