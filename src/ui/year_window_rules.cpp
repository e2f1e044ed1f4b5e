/*
 * Works out years and folder paths from plain values; only NsiFolderFits looks at the disk.
 */
#include "ui/year_window_rules.h"

#include <algorithm>

#include "platform/files.h"

namespace year_rules {

int StartYear(const datetime::DateTime& today) {
  // October 2013 gives 2014; October 2028 gives 2029, which the clamp brings back to 2028.
  const int year = today.month > 9 ? today.year + 1 : today.year;
  return std::clamp(year, kFirstYear, kLastYear);
}

bool IsCompleteYear(const std::string& text) {
  return text.size() == 4 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Shorter texts give "" because substr throws for a start beyond the end.
std::string TwoDigitYear(const std::string& yearText) { return yearText.size() > 2 ? yearText.substr(2, 2) : ""; }

std::string TwoDigitYear(int year) { return TwoDigitYear(std::to_string(year)); }

std::string BaseFolder(const std::string& driveRoot, const std::string& yy, const std::string& suffix) {
  return driveRoot + "Sylvar" + yy + suffix;
}

// "C:/", "13" and "_11" give "C:/Sylvar13_11/NSI13_11".
std::string NsiFolder(const std::string& driveRoot, const std::string& yy, const std::string& suffix) {
  return BaseFolder(driveRoot, yy, suffix) + PathDelim + "NSI" + yy + suffix;
}

bool NsiFolderFits(const std::string& text, const std::string& yy) {
  return files::DirectoryExists(text) && text.find("NSI" + yy) != std::string::npos;
}

}  // namespace year_rules
