// The messages a scripted dialog double recorded, as readable lines for exact comparison:
// "kind buttons: text" with the text in UTF-8.
#pragma once

#include <string>
#include <vector>

#include "platform/text.h"
#include "toolkit/scripted_dialogs.h"

inline std::string SeenLine(const dialogs::Message& m) {
  static const char* const kinds[] = {"information", "warning", "error", "confirmation", "plain"};
  return std::string(kinds[static_cast<int>(m.type)]) +
         (m.buttons == dialogs::MsgButtons::Ok ? " ok: " : " yes/no: ") + text::Cp1251ToUtf8(m.text);
}

inline std::vector<std::string> Seen(const dialogs::ScriptedDialogs& script) {
  std::vector<std::string> lines;
  for (const dialogs::Message& m : script.messages) lines.push_back(SeenLine(m));
  return lines;
}
