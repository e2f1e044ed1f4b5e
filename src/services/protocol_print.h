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

struct ProtocolPrintLayout {
  bool landscape = false;
  std::string fontName;
  int startFontSize = 0;
  std::vector<ProtocolPrintStep> steps;
};

inline constexpr int ProtocolPrintLeft = 5;
inline constexpr int ProtocolPrintTop = 10;

// Lays out the lines: portrait in "Times Roman Cyr" 12, else landscape in "Courier New Cyr" 8.
// Empty lines are passed over; a line whose 30th character is '-' switches to size 8, one
// holding "Таблица" to size 12 (the second test wins); each line moves y down by the font
// height + 2 + its index in the list; a line starting with '+' begins a new page at the top
// and is not printed. fontHeight gives the pixel height of a font size on the printer.
ProtocolPrintLayout LayOutProtocolPrint(const std::vector<std::string>& lines, bool portrait,
                                        const std::function<int(int fontSize)>& fontHeight);

