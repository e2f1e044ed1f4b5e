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

ProtocolPrintFont ProtocolStartFont(bool portrait) {
  return portrait ? ProtocolPrintFont{"Times Roman Cyr", 12} : ProtocolPrintFont{"Courier New Cyr", 8};
}

std::vector<ProtocolPrintStep> LayOutProtocolPrint(const std::vector<std::string>& lines, int startSize,
                                                   const std::function<int(int fontSize)>& fontHeight) {
  std::vector<ProtocolPrintStep> steps;
  int size = startSize;
  int y = ProtocolPrintTop;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    size = FontSizeForLine(line, size);
    y += std::abs(fontHeight(size)) + 2 + static_cast<int>(i);
    if (line.front() == '+') {
      steps.push_back({ProtocolPrintStep::NewPage, 0, size, {}});
      y = ProtocolPrintTop;
    } else {
      steps.push_back({ProtocolPrintStep::Text, y, size, line});
    }
  }
  return steps;
}
