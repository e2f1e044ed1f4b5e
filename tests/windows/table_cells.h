// The non-zero cells of a table set, as "block k (row, col)" = value, so that two sets can
// be compared exactly and a difference reads as the cells it concerns.
#pragma once

#include <map>
#include <string>

#include "model/table_store.h"

inline std::map<std::string, std::int32_t> NonZeroCells(TableSet& set) {
  std::map<std::string, std::int32_t> cells;
  for (int k = 1; k <= BlockCount; ++k) {
    const Block block = set.Get(k);
    for (int r = 1; r <= block.Rows(); ++r)
      for (int c = 1; c <= block.Cols(); ++c)
        if (block.At(r, c) != 0)
          cells["block " + std::to_string(k) + " (" + std::to_string(r) + ", " + std::to_string(c) + ")"] =
              block.At(r, c);
  }
  return cells;
}
