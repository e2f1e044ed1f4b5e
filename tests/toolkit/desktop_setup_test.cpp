// The desktop the application object sets up, as every window meets it: the Windows font
// families shown in their installed metric twins.
#include "toolkit/desktop_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <vector>

#include "toolkit/canvas.h"

namespace {

TEST(DesktopSetupTest, EachWindowsFamilyIsShownInItsMetricTwin) {
  const struct {
    const char* twin;
    std::vector<const char*> families;
  } twins[] = {
      {"Liberation Serif", {"Times Roman Cir", "Times Roman Cyr", "Times New Roman"}},
      {"Liberation Mono", {"Courier New Cyr", "Courier New"}},
      {"Liberation Sans Narrow", {"Arial Narrow"}},
      {"Liberation Sans", {"Arial"}},
  };
  for (const auto& twin : twins) {
    for (const char* family : twin.families) {
      for (const bool bold : {false, true}) {
        TFont font;
        font.Name = family;
        font.Bold = bold;
        EXPECT_EQ(QFontInfo(ToQFont(font)).family().toStdString(), twin.twin)
            << family << (bold ? " bold" : "");
      }
    }
  }
  EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "Liberation Sans")
      << "the system font, " << QApplication::font().family().toStdString();
}

}  // namespace
