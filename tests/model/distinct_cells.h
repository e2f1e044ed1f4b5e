// Table sets whose cells all differ, so that a test sees which cell went where.
#pragma once

#include <cstdint>

#include "model/table_store.h"

// The value FillDistinct gives cell (r, c) of block k.
inline std::int32_t CellValue(int seed, int block, int r, int c) { return seed + block * 10000 + r * 100 + c; }

// Gives every cell of a set a distinct value from a seed.
inline void FillDistinct(TableSet& set, int seed) {
  for (int k = 1; k <= BlockCount; ++k) {
    const Block block = set.Get(k);
    for (int r = 1; r <= block.Rows(); ++r)
      for (int c = 1; c <= block.Cols(); ++c) block.At(r, c) = CellValue(seed, k, r, c);
  }
}
