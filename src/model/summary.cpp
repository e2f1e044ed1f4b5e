/*
 * Adds work files into the accumulator set one at a time and scales the finished sums down by 100.
 * Round after the last file has been added: cells added later would be in the unscaled unit. The
 * accumulator is not cleared here, so the caller must do it before the first file.
 */
#include "model/summary.h"

#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"

namespace {

// Adds the cells of one block into another of the same shape, wrapping at 32 bits.
void AddBlock(const Block& sum, const Block& part) {
  for (int i = 0; i < part.CellCount(); ++i)
    sum.Cells()[i] = static_cast<std::int32_t>(std::int64_t{sum.Cells()[i]} + part.Cells()[i]);
}

}  // namespace

bool AccumulateWorkFile(std::string_view path) {
  const bool whole = LoadFromWorkFileBytes(WorkingSet, files::ReadFileBytes(path));
  for (const int type : RightPartTypes) AddBlock(AccumulatorSet.Right(type), WorkingSet.Right(type));
  if (SumLeftParts == 1)
    for (int type = 1; type <= TableTypeCount; ++type)
      AddBlock(AccumulatorSet.Left(type), WorkingSet.Left(type));
  return whole;
}

void RoundAccumulators() {
  for (const int type : RightPartTypes) {
    const Block block = AccumulatorSet.Right(type);
    for (int i = 0; i < block.CellCount(); ++i)
      if (block.Cells()[i] != 0) block.Cells()[i] = RoundDiv(block.Cells()[i], 100);
  }
}

// The remainder takes the sign of value, so each sign has its own test: 250 by 100 gives 2 with
// remainder 50 and becomes 3, while -250 becomes -3.
std::int32_t RoundDiv(std::int32_t value, std::uint16_t divisor) {
  std::int32_t q = value / divisor;
  const std::int32_t r = value % divisor;
  if (value >= 0 && 2 * r >= divisor) ++q;
  if (value < 0 && -2 * r >= divisor) --q;
  return q;
}
