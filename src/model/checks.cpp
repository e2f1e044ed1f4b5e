// The check of one table: heading line, column rules, row balances, closing line; and the
// protocol access shared by the rule procedures.
#include "model/checks.h"

#include <string>

#include "model/checks_column.h"
#include "model/table_store.h"
#include "platform/text.h"

RuleColumn::RuleColumn(int tableType, int c)
    : RuleColumn(tableType, c, "графа "_w + std::to_string(LeftCols(tableType) + c)) {}

RuleColumn::RuleColumn(int tableType, int c, std::string prefix)
    : type_(tableType), column_(c), prefix_(std::move(prefix)) {}

Value RuleColumn::operator[](int row) const { return WorkingSet.Right(type_).At(row, column_); }

void RuleColumn::Store(int row, Value value) const { DiscrepancyMatrix.Of(type_).At(row, column_) = value.Get(); }

void RuleColumn::Report(std::string_view message) const {
  CheckProtocol.push_back(prefix_ + std::string(message));
  ErrorFound = 1;
}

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

namespace {

void CheckTable1Column(int c) {
  switch (c) {
    case 1:
    case 2:
      return CheckT1Exchange(c);
    case 3:
      return CheckT1NaturalConversion(c);
    case 4:
      return CheckT1CultureConversion();
    case 5:
      return CheckT1Felling(c);
    case 6:
      return CheckT1Planting(c);
    case 7:
      return CheckT1CultureLoss(c);
    case 8:
      return CheckT1FireLoss(c);
    default:
      return;
  }
}

std::string HeadingLine(int tableType) {
  if (tableType == 6) return "проверка таблицы 2 - запасы"_w;
  return "проверка таблицы "_w + std::to_string(tableType);
}

}  // namespace

void CheckColumn(int tableType, int c) {
  switch (tableType) {
    case 1:
      CheckTable1Column(c);
      break;
    case 2:
      if (c >= 1 && c <= 6) CheckT2AreaColumn(c);
      break;
    case 6:
      if (c >= 1 && c <= 6) CheckT2StockColumn(c);
      break;
    case 3:
      if (c == 1 || c == 2) CheckT3Column(c);
      if (c == 3) CheckT3Conversion();
      break;
    case 5:
      if (c >= 1 && c <= 4) CheckT5Column(c);
      break;
    default:
      break;
  }
}

void CheckTable(int tableType) {
  ErrorFound = 0;
  if (RightCols(tableType) == 0) return;
  CheckProtocol.push_back(HeadingLine(tableType));
  for (int c = 1; c <= RightCols(tableType); ++c) CheckColumn(tableType, c);
  for (int row = 1; row <= RowCount(tableType); ++row) CheckRowBalance(tableType, row);
  if (ErrorFound == 0) CheckProtocol.push_back("ошибок нет "_w);
}

void CopyProtocol(std::vector<std::string>& list) { list.insert(list.end(), CheckProtocol.begin(), CheckProtocol.end()); }
