// Colours as the design stores them (0x00BBGGRR; system colours as 0xFF000000 + the
// system colour's index) meeting the widgets' QColor.
#pragma once

#include <QColor>
#include <cstdint>

// The toolkit's named colours, in a namespace of their own so that they do not meet the
// table model's colour constants.
namespace vcl {
inline constexpr std::int32_t clBlack = 0x000000;
inline constexpr std::int32_t clRed = 0x0000FF;
inline constexpr std::int32_t clNavy = 0x800000;
inline constexpr std::int32_t clWhite = 0xFFFFFF;
inline constexpr std::int32_t clYellow = 0x00FFFF;
inline constexpr std::int32_t clScrollBar = static_cast<std::int32_t>(0xFF000000u);
inline constexpr std::int32_t clWindow = static_cast<std::int32_t>(0xFF000005u);
inline constexpr std::int32_t clBtnFace = static_cast<std::int32_t>(0xFF00000Fu);
inline constexpr std::int32_t cl3DLight = static_cast<std::int32_t>(0xFF000016u);
inline constexpr std::int32_t clInfoBk = static_cast<std::int32_t>(0xFF000018u);
}  // namespace vcl

// System colours take their usual Windows values.
QColor ToQColor(std::int32_t color);
// Always a plain 0x00BBGGRR value.
std::int32_t FromQColor(const QColor& color);
