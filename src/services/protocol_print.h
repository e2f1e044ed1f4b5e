// The print layout of the protocol window's lines: where each line goes on the page, in
// which font size, and where a new page begins. Needs no widget, so tests reach it directly.
#pragma once

#include <functional>
#include <string>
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

// Lays out the lines from the start font size on. Empty lines are passed over; a line
// whose 30th character is '-' switches to size 8, one holding "Таблица" to size 12 (the
// second test wins); each line moves y down by the font height + 2 + its index in the list;
// a line starting with '+' begins a new page at the top and is not printed. fontHeight
// gives the pixel height of a font size on the printer.
std::vector<ProtocolPrintStep> LayOutProtocolPrint(const std::vector<std::string>& lines, int startSize,
                                                   const std::function<int(int fontSize)>& fontHeight);
