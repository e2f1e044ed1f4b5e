/*
 * Moves lines between a QPlainTextEdit and a vector of Windows-1251 strings, joining and splitting
 * at LF; loading a file splits its bytes into lines and then replaces the text by the same route.
 */
#include "toolkit/memo_lines.h"

#include "platform/files.h"
#include "toolkit/qtext.h"

namespace {

// A line end closes a line and does not open another: "a\r\nb\n" gives "a" and "b", while "a\n\nb"
// keeps its empty middle line.
std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> MemoLines(const QPlainTextEdit* memo) {
  const QString text = memo->toPlainText();
  // Splitting an empty QString would give one empty line, not none.
  if (text.isEmpty()) return {};
  std::vector<std::string> lines;
  for (const QString& line : text.split(QChar('\n'))) lines.push_back(FromQ(line));
  return lines;
}

// No lines and a single empty line both become the empty text, which MemoLines reads back as no
// lines.
void SetMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts.append(ToQ(line));
  memo->setPlainText(texts.join(QChar('\n')));
}

void AddMemoLine(QPlainTextEdit* memo, std::string_view line) { memo->appendPlainText(ToQ(line)); }

void LoadMemoFromFile(QPlainTextEdit* memo, std::string_view path) {
  std::string bytes;
  try {
    bytes = files::ReadFileBytes(path);
  } catch (const EInOutError& e) {
    throw EFOpenError("Cannot open file \"" + std::string(path) + "\". " + e.what());
  }
  SetMemoLines(memo, SplitTextLines(bytes));
}
