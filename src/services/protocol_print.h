// The print layout of the protocol window's lines: where each line goes on the page, in
// which font size, and where a new page begins. Needs no widget, so tests reach it directly.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ProtocolPrintStep {
  enum Kind { Text, NewPage };
  Kind kind = Text;
  int y = 0;         // top of the text (Text only)
  int fontSize = 0;  // the font size in force for this line
  std::string text;  // Text only
  bool operator==(const ProtocolPrintStep&) const = default;
};

// Portrait prints in "Times Roman Cyr" 12, landscape in "Courier New Cyr" 8.
struct ProtocolPrintFont {
  std::string name;
  int size = 0;
};
ProtocolPrintFont ProtocolStartFont(bool portrait);

inline constexpr int ProtocolPrintLeft = 5;
inline constexpr int ProtocolPrintTop = 10;

// The page as the layout needs it, in printer pixels: the printable area, and the measures
// of a font size there.
struct ProtocolPage {
  int width = 0;
  int height = 0;
  std::function<int(int fontSize)> fontHeight;  // the font's height (negative, as the printer gives it)
  std::function<int(int fontSize)> lineHeight;  // the height a drawn line takes
  std::function<int(int fontSize, std::string_view text)> textWidth;
};

// Lays out the lines from the start font size on. Empty lines are passed over; a line
// whose 30th character is '-' switches to size 8, one holding "Таблица" to size 12 (the
// second test wins); each line moves y down by the font height + 2 + its index in the list;
// a line starting with '+' begins a new page at the top and is not printed. A line wider
// than the page goes on in the next lines (broken after a blank where one fits), each
// moving y down the same way. A line that would reach below the page begins a new page,
// placed as if a '+' line had come before it; on a page of its own it goes as low as it fits.
std::vector<ProtocolPrintStep> LayOutProtocolPrint(const std::vector<std::string>& lines, int startSize,
                                                   const ProtocolPage& page);
