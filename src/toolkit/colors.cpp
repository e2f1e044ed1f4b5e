/*
 * Turns the design's colour integers into QColor and back, giving five system colours fixed RGB
 * values instead of asking the desktop.
 */
#include "toolkit/colors.h"

QColor ToQColor(std::int32_t color) {
  switch (color) {
    case vcl::clScrollBar: return QColor(200, 200, 200);
    case vcl::clWindow: return QColor(255, 255, 255);
    case vcl::clBtnFace: return QColor(240, 240, 240);
    case vcl::cl3DLight: return QColor(227, 227, 227);
    case vcl::clInfoBk: return QColor(255, 255, 225);
    default: break;
  }
  // Red sits in the lowest byte and the top byte is ignored: 0x800000 gives red 0, green 0, blue
  // 128.
  const auto value = static_cast<std::uint32_t>(color);
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t FromQColor(const QColor& color) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                   (static_cast<std::uint32_t>(color.green()) << 8) |
                                   (static_cast<std::uint32_t>(color.blue()) << 16));
}
