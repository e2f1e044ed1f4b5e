// The frame and the speed buttons of the check and reconciliation windows: small windows
// on top of the others without system buttons, with flat buttons in one row, each with a
// short caption and a hint.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <string_view>

enum class SpeedButtonLook { Plain, Bold, RedBold };

inline constexpr int SpeedButtonSize = 34;

// A button at position index (0 = leftmost) of the row whose top is at y.
QToolButton* AddSpeedButton(QWidget* parent, int index, int y, std::string_view caption,
                            std::string_view hint, SpeedButtonLook look = SpeedButtonLook::Plain);

// A window of the given kind (Qt::Dialog or Qt::Tool) with a caption bar but no system
// buttons, on top of the others, with a fixed client area and the small font.
void SetUpToolWindow(QWidget* window, Qt::WindowType kind, int width, int height);
