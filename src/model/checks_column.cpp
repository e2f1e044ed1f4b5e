/*
 * Gives the column rules one view of a table column: values are read from the working set, while
 * results go to the same cell position of the discrepancy matrix. A failed rule stores a number,
 * adds a protocol line and sets ErrorFound, so checking goes on after a failure.
 */
#include "model/checks_column.h"

#include <string>

#include "model/table_store.h"
#include "platform/text.h"

namespace check_rules {

RuleColumn::RuleColumn(int tableType, int c)
    : RuleColumn(tableType, c, "графа "_w + std::to_string(LeftCols(tableType) + c)) {}

RuleColumn::RuleColumn(int tableType, int c, std::string prefix)
    : type_(tableType), column_(c), prefix_(std::move(prefix)) {}

Value RuleColumn::operator[](int row) const { return WorkingSet.Right(type_).At(row, column_); }

void RuleColumn::Store(int row, Value value) const {
  DiscrepancyMatrix.Of(type_).At(row, column_) = value.Get();
}

void RuleColumn::Report(std::string_view message) const {
  CheckProtocol.push_back(prefix_ + std::string(message));
  ErrorFound = 1;
}

// With Keep, a rule that holds leaves what an earlier rule stored in the same cell.
void RuleColumn::RequireZero(Value e, int row, std::string_view message, WhenHolds holds) const {
  if (e != 0) {
    Store(row, e);
    Report(message);
  } else if (holds == WhenHolds::WriteZero) {
    Store(row, 0);
  }
}

void RuleColumn::FailIf(bool failed, int row, Value stored, std::string_view message) const {
  if (!failed) return;
  Store(row, stored);
  Report(message);
}

}  // namespace check_rules
