// The current date and time, and the texts the program writes them as. Tests set the clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace datetime {

struct DateTime {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DateTime&) const = default;
};

// The local date and time, or the time a test has set.
DateTime Now();
// Tests only: Now() returns this time from here on; nullopt goes back to the system clock.
void SetNowForTesting(std::optional<DateTime> now);

// The time written by a pattern of two-digit fields: "yy" year, "yyyy" full year, "mm" month,
// "dd" day, "hh" hour, "nn" minute, "ss" second; every other character stands for itself.
// FormatDateTime("yymmddhhnnss", t) gives the archive stamp, e.g. "130305140709".
std::string FormatDateTime(std::string_view pattern, const DateTime& t);

// The date in the user's short date format and the time in the long time format, as the
// system locale (LC_ALL, LC_TIME, LANG) writes them: "05.03.2013" and "14:07:09" in ru_RU,
// "03/05/13" and "14:07:09" in the C locale.
std::string ShortDateText(const DateTime& t);
std::string LongTimeText(const DateTime& t);
// Both, separated by one blank, as the log lines carry them.
std::string DateTimeText(const DateTime& t);

}  // namespace datetime
