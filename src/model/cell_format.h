// Display texts of stored cell values and of discrepancies.
#pragma once

#include <cstdint>
#include <string>

// The display text of a stored value of a table type at a level (any level but 1 counts
// as 2); only type 4 looks at the row. 0 gives the empty text; a scaled value is
// right-aligned in at least 9 characters with '.' as the separator.
std::string FormatCell(int type, int level, int row, std::int32_t value);

// The display text of a discrepancy: mode 0 whole numbers, 1 tenths, 2 hundredths, with
// the system's decimal separator and at most 9 significant digits. 0 gives one blank,
// an unknown mode the empty text.
std::string FormatDiscrepancy(std::int32_t value, int mode);
