// Summary accumulation: adding the work files of several objects into the accumulator set
// cell by cell, and converting the sums into subject units.
#pragma once

#include <cstdint>
#include <string_view>

// Reads the work file into the working set, replacing all eleven blocks, and adds its right
// parts (and its left parts when SumLeftParts is 1) into the accumulator set. Cells that a
// file shorter than a work file lacks count as zero, in the working set as in the sums;
// returns false for such a short file. A missing file raises "File not found".
bool AccumulateWorkFile(std::string_view path);

// Every non-zero cell of the accumulator's right parts becomes RoundDiv(cell, 100).
void RoundAccumulators();

// Integer division rounding half away from zero.
std::int32_t RoundDiv(std::int32_t value, std::uint16_t divisor);
