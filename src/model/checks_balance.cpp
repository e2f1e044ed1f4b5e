// The row balance: the change of a row between the two years must equal the signed sum of
// its changes by cause. In check mode the imbalance goes into the discrepancy matrix; in
// reconciliation mode it is written into the chosen cause column.
#include <string>

#include "model/cell_format.h"
#include "model/checks.h"
#include "model/checks_column.h"
#include "model/table_store.h"
#include "model/table_types.h"
#include "platform/text.h"

using namespace check_rules;

namespace {

// The "невязка" number format: whole numbers or tenths by level; the stock table one
// decimal more.
int DiscrepancyMode(int tableType) {
  const int mode = ModelLevel == 1 ? 0 : 1;
  return tableType == 6 ? mode + 1 : mode;
}

// Left column 3 (increase) when above 0, else minus left column 4 (decrease), else 0.
Value RowChange(const Block& left, int row) {
  if (left.At(row, 3) > 0) return left.At(row, 3);
  if (left.At(row, 4) > 0) return -Value(left.At(row, 4));
  return 0;
}

// The signed sum of the row's right cells; cells of sign code 0 are emptied on the way.
Value RowChangesByCause(int tableType, const Block& right, int row) {
  Value sum;
  for (int k = 1; k <= right.Cols(); ++k) {
    std::int32_t& cell = right.At(row, k);
    switch (SignTable(tableType, row, LeftCols(tableType) + k)) {
      case scNone: cell = 0; break;
      case scIncrease:
      case scEither: sum = sum + cell; break;
      default: sum = sum - Abs(cell); break;
    }
  }
  return sum;
}

// Received and transferred take the magnitude, refinement and other causes the sign.
Value ReconciledValue(int cause, Value d) { return cause == 1 || cause == 2 ? Abs(d) : d; }

}  // namespace

void CheckRowBalance(int tableType, int row) {
  const Block right = WorkingSet.Right(tableType);
  // A row outside the table does nothing, as the store's cell operations do.
  if (!right.Contains(row, 1)) return;
  const Value d = RowChange(WorkingSet.Left(tableType), row) - RowChangesByCause(tableType, right, row);
  // Check mode: the refinement column (table 3: other causes) holds the imbalance, also 0.
  if (ReconcileMode == 0) DiscrepancyMatrix.Of(tableType).At(row, CauseColumn(tableType, 0)) = d.Get();
  if (d != 0) {
    CheckProtocol.push_back("строка "_w + std::to_string(row) + " невязка ="_w +
                            FormatDiscrepancy(d.Get(), DiscrepancyMode(tableType)));
    ErrorFound = 1;
  }
  const int cause = DiscrepancyTarget[0];
  DiscrepancyTarget[1] = CauseColumn(tableType, cause);
  if (ReconcileMode == 1 && DiscrepancyTarget[1] != 0)
    right.At(row, DiscrepancyTarget[1]) = ReconciledValue(cause, d).Get();
}
