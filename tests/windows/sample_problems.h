// What the sampling logged in "out.err" and the message that tells the operator of it, for
// the tests of the commands that sample.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

// The lines that the log "out.err" holds, without their line ends and leading blanks.
inline std::vector<std::string> LogLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string line;
  for (const char ch : files::ReadFileBytes(path)) {
    if (ch != '\r' && ch != '\n') {
      line += ch;
      continue;
    }
    if (!text::Trim(line).empty()) lines.push_back(text::Trim(line));
    line.clear();
  }
  return lines;
}

// The message after a sampling whose runs logged lines, as the operator reads it (UTF-8).
inline std::string ProblemsMessage(const std::vector<std::string>& lines) {
  std::string message =
      "information ok: Выборка из БД: в файл ошибок out.err записано строк: " + std::to_string(lines.size());
  for (std::size_t i = 0; i < lines.size() && i < 5; ++i) message += "\n" + text::Cp1251ToUtf8(lines[i]);
  if (lines.size() > 5) message += "\n...";
  return message + "\nВсе строки: \"Просмотр  ошибок выборки  из БД Сильвар\" в меню \"Сервис\"";
}
