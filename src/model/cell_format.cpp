/*
 * Turns stored integers into text by placing a decimal point, without floating-point arithmetic.
 * FormatCell picks the number of decimals from type, level and row, while FormatDiscrepancy takes
 * it from its mode. Both split the magnitude and put the sign back last, so -5 in tenths gives
 * "-0.5".
 */
#include "model/cell_format.h"

#include <cstdlib>

#include "platform/locale_info.h"

namespace {

// How a value is shown: 0 decimals (plain integer), 1 (tenths) or 2 (hundredths).
int CellDecimals(int type, int level, int row) {
  const bool subject = level != 1;
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 5: return subject ? 1 : 0;
    case 6: return subject ? 2 : 1;
    case 4:
      if (row == 1 || row == 2) return subject ? 2 : 1;
      if (row == 3 || row == 4) return 2;
      if (row >= 5 && row <= 8) return 0;
      if (row == 9) return 1;
      return -1;
    default: return -1;
  }
}

// |value| with the given number of decimals: "12.3", "0.05".
std::string FixedText(std::int64_t magnitude, int decimals, char separator) {
  const std::int64_t scale = decimals == 1 ? 10 : 100;
  std::string fraction = std::to_string(magnitude % scale);
  // Restores zeros lost by the remainder: 1205 in hundredths leaves "5", padded to "05" for
  // "12.05".
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  return std::to_string(magnitude / scale) + separator + fraction;
}

std::string Signed(std::int32_t value, const std::string& magnitudeText) {
  return value < 0 ? "-" + magnitudeText : magnitudeText;
}

// Rounds a magnitude to its 9 most significant digits, half away from zero.
std::int64_t KeepSignificantDigits(std::int64_t magnitude) {
  std::int64_t unit = 1;
  while (magnitude / unit >= 1000000000) unit *= 10;
  if (unit == 1) return magnitude;
  // Adding half a unit before the truncating division rounds up: 1234567895 has unit 10 and
  // becomes 1234567900.
  return (magnitude + unit / 2) / unit * unit;
}

}  // namespace

std::string FormatCell(int type, int level, int row, std::int32_t value) {
  const int decimals = CellDecimals(type, level, row);
  // A row of type 4 outside 1 to 9 also ends here, as does an unknown type.
  if (value == 0 || decimals < 0) return "";
  if (decimals == 0) return std::to_string(value);
  // The 64-bit magnitude also holds that of the lowest 32-bit value.
  std::string text = Signed(value, FixedText(std::llabs(value), decimals, '.'));
  if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
  return text;
}

std::string FormatDiscrepancy(std::int32_t value, int mode) {
  if (value == 0) return " ";
  if (mode == 0) return std::to_string(value);
  if (mode != 1 && mode != 2) return "";
  return Signed(value, FixedText(KeepSignificantDigits(std::llabs(value)), mode, DecimalSeparator()));
}
