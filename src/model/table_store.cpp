/*
 * Holds the tables in fixed arrays and hands out Block views into them, so a write through a view
 * changes the global set directly. Block numbers out of range give a view with no rows, which lets
 * loops and bounds checks pass over the right part that type 4 lacks. Cell access turns a table
 * column that runs across both parts into a part and a column within it. The accumulator serves
 * both for sums and as the backup that restoring reads, so one use overwrites the other.
 */
#include "model/table_store.h"

#include <cstdlib>
#include <cstring>

#include "model/work_files.h"
#include "platform/text.h"

TableSet WorkingSet;
TableSet AccumulatorSet;
DiscrepancySet DiscrepancyMatrix;

std::int32_t ModelLevel = 0;
std::uint8_t ReconcileMode = 0;
std::array<std::int32_t, 2> DiscrepancyTarget = {0, 0};
std::uint8_t SumLeftParts = 0;
std::uint8_t ErrorFound = 0;
std::vector<std::string> CheckProtocol;
std::vector<std::string> ChangeLoadCodes;
std::unique_ptr<TLesobjList> LesobjList;

void Block::Clear() const {
  // An empty view holds a null pointer, which memset must not be given even for zero bytes.
  if (cells_ != nullptr) std::memset(cells_, 0, ByteSize());
}

void Block::CopyFrom(const Block& other) const {
  if (cells_ != nullptr) std::memcpy(cells_, other.cells_, ByteSize());
}

Block TableSet::Get(int block) {
  if (block < 1 || block > BlockCount) return Block();
  const BlockSize size = BlockSizes[block - 1];
  return Block(cells_.data() + BlockCellOffset(block), size.Rows, size.Cols);
}

Block TableSet::Right(int type) { return Get(RightBlockNo(type)); }

void TableSet::ClearLeftParts() {
  for (int type = 1; type <= TableTypeCount; ++type) Left(type).Clear();
}

void TableSet::ClearRightParts() {
  for (const int type : RightPartTypes) Right(type).Clear();
}

Block DiscrepancySet::Of(int type) {
  const int index = RightPartIndex(type);
  if (index < 0) return Block();
  const int block = RightBlockNo(type);
  const BlockSize size = BlockSizes[block - 1];
  // This storage starts at the first right block, so that block's offset in a full set is taken
  // off: type 1 begins at cell 0.
  return Block(cells_.data() + BlockCellOffset(block) - BlockCellOffset(RightBlockNo(1)), size.Rows,
               size.Cols);
}

std::string TLesobjList::GetCurrentObjectName() const {
  if (CurrentIndex < 0 || static_cast<std::size_t>(CurrentIndex) >= Names.size()) return "";
  return Names[static_cast<std::size_t>(CurrentIndex)];
}

namespace {

// The working cell of table column col (1..L+R), or nullptr outside the table.
std::int32_t* WorkingCell(int type, int row, int col) {
  if (!IsTableType(type)) return nullptr;
  const int left = LeftCols(type);
  // A col of 0 or less goes to the left part and fails Contains there; one past the last column
  // fails in the right part.
  const Block block = col <= left ? WorkingSet.Left(type) : WorkingSet.Right(type);
  const int blockCol = col <= left ? col : col - left;
  return block.Contains(row, blockCol) ? &block.At(row, blockCol) : nullptr;
}

// The number made of the text's "-" and digit characters: an optional leading minus,
// then the digits up to the next minus. False when the text has no such characters; a
// number that does not fit 32 bits raises EConvertError quoting those characters.
bool ReadTypedNumber(std::string_view text, std::int32_t& value) {
  // "1 234" gives 1234, "12-5" stops at the minus and gives 12, and a lone "-" counts as a number
  // and gives 0.
  std::string kept;
  for (const char ch : text)
    if (ch == '-' || (ch >= '0' && ch <= '9')) kept += ch;
  if (kept.empty()) return false;
  std::size_t i = 0;
  const bool negative = kept[0] == '-';
  if (negative) ++i;
  std::int64_t magnitude = 0;
  for (; i < kept.size() && kept[i] != '-'; ++i) {
    magnitude = magnitude * 10 + (kept[i] - '0');
    // Checked at each digit, before magnitude can overflow 64 bits. The limit is one above the
    // largest positive value so that -2147483648 passes; the test after the loop refuses it
    // without the minus.
    if (magnitude > 2147483648LL) text::RaiseNotAnInteger(kept);
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > 2147483647LL) text::RaiseNotAnInteger(kept);
  value = static_cast<std::int32_t>(signedValue);
  return true;
}

std::int32_t Negated(std::int32_t v) { return static_cast<std::int32_t>(-static_cast<std::int64_t>(v)); }

template <typename CellChange>
void ForEachWorkingRightCell(CellChange change) {
  // The sign code is looked up by table column, hence LeftCols(type) + k, while the cell is
  // reached by its column in the right block.
  for (const int type : RightPartTypes) {
    const Block right = WorkingSet.Right(type);
    for (int r = 1; r <= right.Rows(); ++r)
      for (int k = 1; k <= right.Cols(); ++k) change(SignTable(type, r, LeftCols(type) + k), right.At(r, k));
  }
}

}  // namespace

std::int32_t GetCell(int type, int row, int col) {
  const std::int32_t* cell = WorkingCell(type, row, col);
  return cell != nullptr ? *cell : 0;
}

void SetCellFromText(std::string_view text, int type, int row, int col) {
  if (type == 4 || col < 5) return;
  std::int32_t* cell = WorkingCell(type, row, col);
  std::int32_t value = 0;
  // The cell is tested first, so text for a place outside the table is not parsed and raises
  // nothing.
  if (cell != nullptr && ReadTypedNumber(text, value)) *cell = value;
}

std::int32_t GetDiscrepancyCell(int type, int row, int gridCol) {
  if (RightPartIndex(type) < 0) return 0;
  const Block matrix = DiscrepancyMatrix.Of(type);
  const int rightCol = gridCol - 1 - LeftCols(type);
  return matrix.Contains(row, rightCol) ? matrix.At(row, rightCol) : 0;
}

void ComputeDifferences() {
  for (int type = 1; type <= TableTypeCount; ++type) {
    const Block left = WorkingSet.Left(type);
    for (int r = 1; r <= left.Rows(); ++r) {
      // From 100 to 130 gives d = 30 in column 3; from 130 to 100 gives 30 in column 4. The
      // difference of two cells may not fit 32 bits, so it is taken in 64.
      const std::int64_t d = static_cast<std::int64_t>(left.At(r, 2)) - left.At(r, 1);
      for (int c = 3; c <= left.Cols(); ++c) left.At(r, c) = 0;
      if (d > 0)
        left.At(r, 3) = static_cast<std::int32_t>(d);
      else
        left.At(r, 4) = static_cast<std::int32_t>(-d);
    }
  }
}

int CauseColumn(int type, int cause) {
  const int r = RightCols(type);
  if (r == 0) return 0;
  switch (cause) {
    case 0: return type == 3 ? r : r - 1;
    case 1: return 1;
    case 2: return 2;
    case 3: return r;
    default: return 0;
  }
}

void ClearAllTables() {
  WorkingSet.Clear();
  DiscrepancyMatrix.Clear();
}

void ClearRightColumn(int type, int cause) {
  const int k = CauseColumn(type, cause);
  if (k == 0) return;
  const Block right = WorkingSet.Right(type);
  const Block matrix = DiscrepancyMatrix.Of(type);
  for (int r = 1; r <= right.Rows(); ++r) {
    right.At(r, k) = 0;
    matrix.At(r, k) = 0;
  }
}

void SaveLeftParts() {
  for (int type = 1; type <= TableTypeCount; ++type)
    AccumulatorSet.Left(type).CopyFrom(WorkingSet.Left(type));
}

void RestoreTables() {
  // The right parts are replaced too, by whatever the accumulator holds, sums included;
  // SaveLeftParts does not fill them.
  for (int k = 1; k <= BlockCount; ++k) WorkingSet.Get(k).CopyFrom(AccumulatorSet.Get(k));
}

void RestoreTablesAndWrite(std::string_view path) {
  RestoreTables();
  WriteWorkFile(path);
}

void ClearDiscrepancies() { DiscrepancyMatrix.Clear(); }

void ClearAccumulatorRightParts() { AccumulatorSet.ClearRightParts(); }

void ClearAccumulatorLeftParts() { AccumulatorSet.ClearLeftParts(); }

void ZeroInapplicableCells() {
  ForEachWorkingRightCell([](std::uint8_t code, std::int32_t& cell) {
    if (code == scNone) cell = 0;
  });
}

void NormalizeSigns() {
  ForEachWorkingRightCell([](std::uint8_t code, std::int32_t& cell) {
    switch (code) {
      case scNone: cell = 0; break;
      // Both codes hold magnitudes, so -40 becomes 40, while under scNegative 40 becomes -40.
      case scIncrease:
      case scDecrease:
        if (cell < 0) cell = Negated(cell);
        break;
      case scNegative:
        if (cell > 0) cell = Negated(cell);
        break;
      default: break;
    }
  });
}

// A global added above needs a line here, or a test sees the value an earlier one left.
void ResetTableStoreForTesting() {
  WorkingSet.Clear();
  AccumulatorSet.Clear();
  DiscrepancyMatrix.Clear();
  ModelLevel = 0;
  ReconcileMode = 0;
  DiscrepancyTarget = {0, 0};
  SumLeftParts = 0;
  ErrorFound = 0;
  CheckProtocol.clear();
  ChangeLoadCodes.clear();
  LesobjList.reset();
}
