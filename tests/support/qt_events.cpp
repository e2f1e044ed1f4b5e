/*
 * Handles queued events in five rounds, with short waits between.
 */
#include "support/qt_events.h"

#include <QCoreApplication>
#include <QTest>

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(5);
  }
}
