#include "services/protocol_print.h"

#include <cstdlib>

#include "platform/text.h"

namespace {

int FontSizeForLine(const std::string& line, int size) {
  if (line.size() >= 30 && line[29] == '-') size = 8;
  if (line.find("Таблица"_w) != std::string::npos) size = 12;
  return size;
}

}  // namespace

ProtocolPrintLayout LayOutProtocolPrint(const std::vector<std::string>& lines, bool portrait,
                                        const std::function<int(int fontSize)>& fontHeight) {
  ProtocolPrintLayout layout;
  layout.landscape = !portrait;
  layout.fontName = portrait ? "Times Roman Cyr" : "Courier New Cyr";
  layout.startFontSize = portrait ? 12 : 8;
  int size = layout.startFontSize;
  int y = ProtocolPrintTop;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    size = FontSizeForLine(line, size);
    y += std::abs(fontHeight(size)) + 2 + static_cast<int>(i);
    if (line.front() == '+') {
      layout.steps.push_back({ProtocolPrintStep::NewPage, 0, size, {}});
      y = ProtocolPrintTop;
    } else {
      layout.steps.push_back({ProtocolPrintStep::Text, y, size, line});
    }
  }
  return layout;
}

