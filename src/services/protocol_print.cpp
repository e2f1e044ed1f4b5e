/*
 * Lays protocol lines out as a list of print steps, text at a height or a new page, without
 * touching a printer. LayOutProtocolPrint picks a font size for each line, has PiecesOf cut it to
 * the page width and moves y down piece by piece; all measurements come from the functions in
 * ProtocolPage.
 */
#include "services/protocol_print.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/text.h"

namespace {

// A line matching neither test keeps the size of the line before it. When both match, 12 wins
// because it is tested last.
int FontSizeForLine(const std::string& line, int size) {
  if (line.size() >= 30 && line[29] == '-') size = 8;
  if (line.find("Таблица"_w) != std::string::npos) size = 12;
  return size;
}

// The length of the first piece of text that fits into width: the longest start that fits,
// ended after its last blank when it holds one; never less than one character.
std::size_t FittingLength(std::string_view text, int width,
                          const std::function<int(std::string_view)>& widthOf) {
  if (widthOf(text) <= width) return text.size();
  // Halving relies on width growing with length. If 6 of 10 characters fit, the pair (fits,
  // tooLong) goes 1,10 to 5,10 to 5,7 to 6,7. Starting at 1 lets PiecesOf advance even when one
  // character is too wide.
  std::size_t fits = 1, tooLong = text.size();
  while (tooLong - fits > 1) {
    const std::size_t middle = (fits + tooLong) / 2;
    (widthOf(text.substr(0, middle)) <= width ? fits : tooLong) = middle;
  }
  const std::size_t blank = text.substr(0, fits).rfind(' ');
  return blank != std::string_view::npos && blank > 0 ? blank + 1 : fits;
}

// The pieces a line is printed in, one under the other, each as wide as the page allows.
std::vector<std::string> PiecesOf(std::string_view line, int width,
                                  const std::function<int(std::string_view)>& widthOf) {
  std::vector<std::string> pieces;
  while (!line.empty()) {
    const std::size_t length = FittingLength(line, width, widthOf);
    pieces.emplace_back(line.substr(0, length));
    line.remove_prefix(length);
  }
  return pieces;
}

}  // namespace

ProtocolPrintFont ProtocolStartFont(bool portrait) {
  return portrait ? ProtocolPrintFont{"Times Roman Cyr", 12} : ProtocolPrintFont{"Courier New Cyr", 8};
}

std::vector<ProtocolPrintStep> LayOutProtocolPrint(const std::vector<std::string>& lines, int startSize,
                                                   const ProtocolPage& page) {
  std::vector<ProtocolPrintStep> steps;
  int size = startSize;
  int y = ProtocolPrintTop;
  bool pageHasText = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    size = FontSizeForLine(line, size);
    const int step = std::abs(page.fontHeight(size)) + 2 + static_cast<int>(i);
    // A leading '+' only starts a page; the line's text is not printed.
    if (line.front() == '+') {
      steps.push_back({ProtocolPrintStep::NewPage, 0, size, {}});
      y = ProtocolPrintTop;
      pageHasText = false;
      continue;
    }
    const int lowestTop = std::max(0, page.height - page.lineHeight(size));
    const auto widthOf = [&page, size](std::string_view text) { return page.textWidth(size, text); };
    for (std::string& piece : PiecesOf(line, page.width - ProtocolPrintLeft, widthOf)) {
      y += step;
      // Without pageHasText, a step larger than the page would produce blank pages; on an empty
      // page the piece is pulled up to lowestTop instead.
      if (y > lowestTop && pageHasText) {
        steps.push_back({ProtocolPrintStep::NewPage, 0, size, {}});
        y = ProtocolPrintTop + step;
      }
      y = std::min(y, lowestTop);
      steps.push_back({ProtocolPrintStep::Text, y, size, std::move(piece)});
      pageHasText = true;
    }
  }
  return steps;
}
