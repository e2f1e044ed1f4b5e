// The lines of the protocol window's memo, in UTF-8 for exact comparison.
#pragma once

#include <string>
#include <vector>

#include "platform/text.h"
#include "services/protocol_window.h"

inline std::vector<std::string> ProtocolLines() {
  std::vector<std::string> lines;
  for (const std::string& line : Form13->Memo1->Lines()) lines.push_back(text::Cp1251ToUtf8(line));
  return lines;
}
