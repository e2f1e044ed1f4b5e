// The messages a scripted dialog double recorded, as readable lines for exact comparison:
// "kind buttons: text" with the text in UTF-8; a question that Enter answers No says so.
#pragma once

#include <string>
#include <vector>

#include "platform/text.h"
#include "toolkit/scripted_dialogs.h"

inline std::string SeenLine(const dialogs::Message& m) {
  static const char* const kinds[] = {"information", "warning", "error", "confirmation", "plain"};
  const char* buttons = m.buttons == dialogs::MsgButtons::Ok         ? " ok: "
                        : m.defaultButton == dialogs::MsgDefault::No ? " yes/no, default no: "
                                                                     : " yes/no: ";
  return std::string(kinds[static_cast<int>(m.type)]) + buttons + text::Cp1251ToUtf8(m.text);
}

inline std::vector<std::string> Seen(const dialogs::ScriptedDialogs& script) {
  std::vector<std::string> lines;
  for (const dialogs::Message& m : script.messages) lines.push_back(SeenLine(m));
  return lines;
}
