// The speed buttons of the check and reconciliation windows: flat buttons in one row,
// with a short caption and a hint.
#pragma once

#include <QToolButton>
#include <string_view>

enum class SpeedButtonLook { Plain, Bold, RedBold };

inline constexpr int SpeedButtonSize = 34;

// A button at position index (0 = leftmost) of the row whose top is at y.
QToolButton* AddSpeedButton(QWidget* parent, int index, int y, std::string_view caption, std::string_view hint,
                            SpeedButtonLook look = SpeedButtonLook::Plain);
