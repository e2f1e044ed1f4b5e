// The lines of a multi-line text control as the design's memo offers them: Windows-1251
// lines read, replaced, appended, and loaded from a text file.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>
#include <vector>

// The memo's lines; an empty memo has none.
std::vector<std::string> MemoLines(const QPlainTextEdit* memo);
void SetMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines);
void AddMemoLine(QPlainTextEdit* memo, std::string_view line);
// Replaces the memo's lines with those of a text file (CR LF or LF line ends, a last line
// end optional). A file that cannot be read raises EFOpenError ("Cannot open file ...")
// and leaves the memo as it was.
void LoadMemoFromFile(QPlainTextEdit* memo, std::string_view path);
