// The table store: the working set, the accumulator set and the discrepancy matrices in
// fixed global storage, the model's flags and lists, and the cell and block operations.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/table_types.h"

// Every set holds eleven blocks, always in this order (also the work file's): the left
// parts of types 1 to 6 (blocks 1 to 6), then the right parts of types 1, 2, 3, 5, 6
// (blocks 7 to 11).
inline constexpr int BlockCount = 11;

struct BlockSize {
  int Rows;
  int Cols;
};

namespace table_store_detail {
constexpr std::array<BlockSize, BlockCount> MakeBlockSizes() {
  std::array<BlockSize, BlockCount> sizes{};
  for (int i = 0; i < TableTypeCount; ++i) sizes[i] = {LeftSizes[i].Rows, LeftSizes[i].Cols};
  for (int i = 0; i < RightPartCount; ++i)
    sizes[TableTypeCount + i] = {RightSizes[i].Rows, RightSizes[i].Cols};
  return sizes;
}
}  // namespace table_store_detail

// Rows and columns of blocks 1 to 11; index block - 1.
inline constexpr std::array<BlockSize, BlockCount> BlockSizes = table_store_detail::MakeBlockSizes();

constexpr int BlockCellCount(int block) { return BlockSizes[block - 1].Rows * BlockSizes[block - 1].Cols; }

// Cells of all blocks before a block (its offset in a set, counted in cells).
constexpr int BlockCellOffset(int block) {
  int cells = 0;
  for (int k = 1; k < block; ++k) cells += BlockCellCount(k);
  return cells;
}

inline constexpr int SetCellCount = BlockCellOffset(BlockCount + 1);

// The block numbers of a type's left and right part; RightBlockNo is 0 for type 4.
constexpr int LeftBlockNo(int type) { return IsTableType(type) ? type : 0; }
constexpr int RightBlockNo(int type) {
  return RightPartIndex(type) < 0 ? 0 : TableTypeCount + 1 + RightPartIndex(type);
}

// A view of one row-major block of 32-bit cells, rows and columns numbered from 1.
// A default view has no cells (the right part of type 4).
class Block {
 public:
  Block() = default;
  Block(std::int32_t* cells, int rows, int cols) : cells_(cells), rows_(rows), cols_(cols) {}

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  int CellCount() const { return rows_ * cols_; }
  std::size_t ByteSize() const { return static_cast<std::size_t>(CellCount()) * sizeof(std::int32_t); }
  std::int32_t* Cells() const { return cells_; }

  std::int32_t& At(int row, int col) const { return cells_[(row - 1) * cols_ + (col - 1)]; }
  bool Contains(int row, int col) const { return row >= 1 && row <= rows_ && col >= 1 && col <= cols_; }

  void Clear() const;
  // Takes the cells of a block of the same shape, byte for byte.
  void CopyFrom(const Block& other) const;

 private:
  std::int32_t* cells_ = nullptr;
  int rows_ = 0;
  int cols_ = 0;
};

// Eleven blocks in block order, in one contiguous stretch of cells.
class TableSet {
 public:
  // Block 1 to 11.
  Block Get(int block);
  // The left part of type 1..6, the right part of type 1, 2, 3, 5 or 6 (empty for type 4).
  Block Left(int type) { return Get(LeftBlockNo(type)); }
  Block Right(int type);

  void Clear() { cells_.fill(0); }
  void ClearLeftParts();
  void ClearRightParts();

 private:
  std::array<std::int32_t, SetCellCount> cells_{};
};

// One matrix per right part (types 1, 2, 3, 5, 6), of the right part's shape.
class DiscrepancySet {
 public:
  // The matrix of a type with a right part; empty for type 4 and unknown types.
  Block Of(int type);
  void Clear() { cells_.fill(0); }

 private:
  static constexpr int kCellCount = SetCellCount - BlockCellOffset(RightBlockNo(1));
  std::array<std::int32_t, kCellCount> cells_{};
};

extern TableSet WorkingSet;
extern TableSet AccumulatorSet;
extern DiscrepancySet DiscrepancyMatrix;

// Flags and lists of the model, set by the windows before they call it.
extern std::int32_t ModelLevel;                        // 1 forestry, 2 subject
extern std::uint8_t ReconcileMode;                     // 1: row balances settle into a column
extern std::array<std::int32_t, 2> DiscrepancyTarget;  // [0] cause code, [1] its right column
extern std::uint8_t SumLeftParts;                      // 1: summaries add the left parts too
extern std::uint8_t ErrorFound;                        // 1: a check found an error
extern std::vector<std::string> CheckProtocol;
extern std::vector<std::string> ChangeLoadCodes;

// Per-object state flags of TLesobjList.
enum LesObjFlag : std::uint8_t { bSet = 1, bChoice = 2, bEdit = 4, bSave = 8, bChoYes = 16 };
using LesObjCondition = std::uint8_t;  // a set of LesObjFlag

// The object list kept for the main window.
class TLesobjList {
 public:
  std::int32_t CurrentIndex = 0;
  std::vector<std::string> Codes;
  std::vector<std::string> Names;
  std::vector<LesObjCondition> Conditions;
  std::vector<std::uint8_t> Marks;

  // The name at CurrentIndex, or the empty text when the index is outside the list.
  std::string GetCurrentObjectName() const;
};

// Created by the main window.
extern std::unique_ptr<TLesobjList> LesobjList;

// The working-set value of a cell, columns 1..L+R across both parts; 0 outside the table.
std::int32_t GetCell(int type, int row, int col);

// Stores the integer made of the text's "-" and digit characters into an editable cell
// (columns 5..L+R of every type but 4). A text without such characters leaves the cell
// unchanged; a number that does not fit 32 bits raises EConvertError ("'<the characters>'
// is not a valid integer value") and leaves it unchanged too.
void SetCellFromText(std::string_view text, int type, int row, int col);

// The discrepancy shown for a grid cell (grid column = table column + 1); 0 for left-part
// columns and type 4.
std::int32_t GetDiscrepancyCell(int type, int row, int gridCol);

// Recomputes columns 3 to L of every working left part from columns 1 and 2 (3: increase,
// 4: decrease as a magnitude, 5 and 6 emptied).
void ComputeDifferences();

// The right column a cause code selects: 0 refinement (R - 1), 1 received, 2 transferred,
// 3 other causes (R); type 3 maps 0 and 3 to its column 4. 0 for type 4 or another code.
int CauseColumn(int type, int cause);

void ClearAllTables();                       // working blocks and discrepancy matrices
void ClearRightColumn(int type, int cause);  // one cause column, working cells and discrepancies
void SaveLeftParts();                        // working left blocks -> accumulator
void RestoreTables();                        // accumulator -> working set, all eleven blocks
void RestoreTablesAndWrite(std::string_view path);
void ClearDiscrepancies();
void ClearAccumulatorRightParts();
void ClearAccumulatorLeftParts();
void ZeroInapplicableCells();  // working right cells of sign code 0
void NormalizeSigns();         // working right cells forced to their code's sign

void ResetTableStoreForTesting();
