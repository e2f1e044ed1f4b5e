// Test helper: reads workbooks with openpyxl through tests/platform/workbook_read.py, so a
// workbook the program wrote is checked by code nobody on the project wrote.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace workbook_reader {

// Runs the reader script with arguments (UTF-8 paths) and returns its standard output.
inline std::string Run(const std::vector<std::string>& args) {
  std::string command = "/usr/bin/python3 '" GLRDYN_SOURCE_DIR "/tests/platform/workbook_read.py'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// Every non-empty cell: "sheet\trow\tcolumn\tn|s\tvalue" lines, UTF-8.
inline std::vector<std::string> Cells(const std::string& book) {
  std::vector<std::string> lines;
  std::istringstream in(Run({"cells", book}));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Names of the package entries that differ between two workbooks, one a line.
inline std::string DifferingParts(const std::string& a, const std::string& b) { return Run({"diff", a, b}); }

}  // namespace workbook_reader
