/*
 * Gives small tool windows a common look: AddSpeedButton places flat buttons in a row, and
 * SetUpToolWindow fixes the frame, size and font.
 */
#include "services/tool_window_parts.h"

#include "toolkit/qtext.h"

QToolButton* AddSpeedButton(QWidget* parent, int index, int y, std::string_view caption,
                            std::string_view hint, SpeedButtonLook look) {
  auto* button = new QToolButton(parent);
  button->setText(ToQ(caption));
  button->setToolTip(ToQ(hint));
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Buttons start 39 pixels apart (34 wide, gap of 5) after a margin of 4, so index 2 starts at
  // 82.
  button->setGeometry(4 + index * (SpeedButtonSize + 5), y, SpeedButtonSize, 26);
  if (look != SpeedButtonLook::Plain) {
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
  }
  if (look == SpeedButtonLook::RedBold) button->setStyleSheet("color: red;");
  return button;
}

void SetUpToolWindow(QWidget* window, Qt::WindowType kind, int width, int height) {
  // CustomizeWindowHint turns off the default title bar parts, so the caption has to be asked for
  // again.
  window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  window->setFixedSize(width, height);
  QFont font = window->font();
  font.setPointSize(8);
  window->setFont(font);
}
