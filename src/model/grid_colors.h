// Grid colours by sign code and their file "color.lst".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A colour in the Windows encoding: 0x00BBGGRR for a plain colour; a value whose high
// byte is 0xFF names the system colour numbered by its low byte.
using TColor = std::int32_t;

inline constexpr TColor clSilver = 12632256;
inline constexpr TColor clInfoBk = -16777192;  // system colour 24, tooltip background
inline constexpr TColor clLime = 65280;
inline constexpr TColor clYellow = 65535;
inline constexpr TColor clAqua = 16776960;

inline constexpr const char* ColorFileName = "color.lst";

// Colours of sign codes 0 to 4 when "color.lst" is missing.
inline constexpr std::array<TColor, 5> DefaultColors = {clSilver, clInfoBk, clLime, clYellow, clAqua};

// Background of the grid's data cells by sign code; zero until the main window fills it.
extern std::array<TColor, 5> GridColors;

// Fills GridColors from the colour file at path when it exists; otherwise nothing changes.
// Lines beyond the end of a shorter file keep their colours; extra lines are ignored.
// A line that is not a number raises "Invalid numeric input" and changes nothing.
void LoadColors(std::string_view path);

// Writes GridColors to the colour file at path, one number per line.
void SaveColors(std::string_view path);

void ResetGridColorsForTesting();
