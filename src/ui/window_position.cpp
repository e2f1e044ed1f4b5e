/*
 * Centres a window from its present size, and leaves it in place when there is no primary screen.
 */
#include "ui/window_position.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->move(screen->geometry().center() - QPoint(window->width() / 2, window->height() / 2));
}
