// The check of one table: heading line, column rules, row balances, closing line.
#include "model/checks.h"

#include <string>

#include "model/table_store.h"
#include "platform/text.h"

namespace {

// The conversion rule for column 4 takes no argument because it is bound to that column.
void CheckTable1Column(int c) {
  switch (c) {
    case 1:
    case 2: return CheckT1Exchange(c);
    case 3: return CheckT1NaturalConversion(c);
    case 4: return CheckT1CultureConversion();
    case 5: return CheckT1Felling(c);
    case 6: return CheckT1Planting(c);
    case 7: return CheckT1CultureLoss(c);
    case 8: return CheckT1FireLoss(c);
    default: return;
  }
}

std::string HeadingLine(int tableType) {
  if (tableType == 6) return "проверка таблицы 2 - запасы"_w;
  return "проверка таблицы "_w + std::to_string(tableType);
}

}  // namespace

// A type or column without a rule falls through silently, so callers may loop over all right
// columns.
void CheckColumn(int tableType, int c) {
  switch (tableType) {
    case 1: CheckTable1Column(c); break;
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
    default: break;
  }
}

void CheckTable(int tableType) {
  // Cleared before the early return, so a type without right columns also leaves it 0. The rules
  // and balances only ever set it to 1.
  ErrorFound = 0;
  if (RightCols(tableType) == 0) return;
  CheckProtocol.push_back(HeadingLine(tableType));
  for (int c = 1; c <= RightCols(tableType); ++c) CheckColumn(tableType, c);
  // Must follow the column rules: the balance empties right cells of sign code 0, and the rules
  // have to see the values from before that.
  for (int row = 1; row <= RowCount(tableType); ++row) CheckRowBalance(tableType, row);
  if (ErrorFound == 0) CheckProtocol.push_back("ошибок нет "_w);
}

// The list must not be CheckProtocol itself, since a vector cannot insert a range of its own
// elements.
void CopyProtocol(std::vector<std::string>& list) {
  list.insert(list.end(), CheckProtocol.begin(), CheckProtocol.end());
}
