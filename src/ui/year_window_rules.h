// The accounting-year window's rules that need no widget: the start year, the two-digit
// year and the folder names of the yearly forest-fund databases on a drive.
#pragma once

#include <string>

#include "platform/date_time.h"

namespace year_rules {

inline constexpr int kFirstYear = 2012;
inline constexpr int kLastYear = 2028;
// Years up to this one have an organisation table of another name.
inline constexpr int kLastOldNsiYear = 2011;

// The year the year box starts with: today's year, the next one from October on, kept
// within kFirstYear..kLastYear.
int StartYear(const datetime::DateTime& today);

// Whether the year box's text is a complete year: four digits.
bool IsCompleteYear(const std::string& text);

// Characters 3 and 4 of a number's decimal text ("13" for 2013; "" for 5).
std::string TwoDigitYear(int year);
std::string TwoDigitYear(const std::string& yearText);

// driveRoot + "Sylvar" + yy + suffix: the database folder of a year.
std::string BaseFolder(const std::string& driveRoot, const std::string& yy, const std::string& suffix);
// The reference-data folder inside it: BaseFolder + "/NSI" + yy + suffix.
std::string NsiFolder(const std::string& driveRoot, const std::string& yy, const std::string& suffix);

// Whether the folder box's text may stand as the NSI folder of year yy: an existing folder
// whose path holds "NSI" + yy.
bool NsiFolderFits(const std::string& text, const std::string& yy);

}  // namespace year_rules
