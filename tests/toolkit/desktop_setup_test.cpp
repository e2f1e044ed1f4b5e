// The desktop the application object sets up, as every window meets it: the Windows font
// families shown in their installed metric twins.
#include "toolkit/desktop_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include "toolkit/canvas.h"

namespace {

TEST(DesktopSetupTest, EachWindowsFamilyIsShownInItsMetricTwin) {
  const struct {
    const char* family;
    const char* twin;
  } cases[] = {
      {"Times Roman Cir", "Liberation Serif"},
      {"Times Roman Cyr", "Liberation Serif"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New Cyr", "Liberation Mono"},
      {"Courier New", "Liberation Mono"},
      {"Arial Narrow", "Liberation Sans Narrow"},
      {"Arial", "Liberation Sans"},
  };
  for (const auto& c : cases) {
    for (const bool bold : {false, true}) {
      TFont font;
      font.Name = c.family;
      font.Bold = bold;
      EXPECT_EQ(QFontInfo(ToQFont(font)).family().toStdString(), c.twin) << c.family << (bold ? " bold" : "");
    }
  }
  EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "Liberation Sans")
      << "the system font, " << QApplication::font().family().toStdString();
}

}  // namespace
