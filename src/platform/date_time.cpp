/*
 * Supplies the clock and turns a DateTime into text in two ways. FormatDateTime fills a fixed
 * pattern and does not depend on the user's settings, while ShortDateText and LongTimeText go
 * through LocaleText and follow the system locale. Now consults g_testNow first, so a set test
 * time reaches every caller of Now.
 */
#include "platform/date_time.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cstdio>
#include <ctime>

#include "platform/text.h"

namespace datetime {

namespace {

std::optional<DateTime> g_testNow;

std::string TwoDigits(int n) {
  char buffer[8];
  // The remainder lets a full year serve as a two-digit field: 2013 gives "13", and month 3 gives
  // "03".
  std::snprintf(buffer, sizeof buffer, "%02d", n % 100);
  return buffer;
}

// Writes a time with one of the locale's LC_TIME formats (D_FMT, T_FMT).
std::string LocaleText(nl_item format, const DateTime& t) {
  // A locale object of its own leaves the process-wide locale untouched. Creation fails when the
  // environment names a locale that is not installed, hence the "C" fallback.
  locale_t loc = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) loc = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  char buffer[128];
  // strftime_l returns 0 when the text does not fit, which makes the result empty.
  const std::size_t n = ::strftime_l(buffer, sizeof buffer, ::nl_langinfo_l(format, loc), &tm, loc);
  ::freelocale(loc);
  // The locale writes UTF-8; the program's texts are Windows-1251.
  return text::Utf8ToCp1251(std::string(buffer, n));
}

}  // namespace

DateTime Now() {
  if (g_testNow) return *g_testNow;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SetNowForTesting(std::optional<DateTime> now) { g_testNow = now; }

std::string FormatDateTime(std::string_view pattern, const DateTime& t) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::string_view rest = pattern.substr(i);
    // Must be tested before "yy", or "yyyy" would come out as the short year twice, "1313" for
    // 2013.
    if (rest.starts_with("yyyy")) {
      out += std::to_string(t.year);
      i += 4;
      continue;
    }
    const std::string_view field = rest.substr(0, 2);
    // Stays -1 when no field matches; 0 is a valid hour, minute or second.
    int value = -1;
    if (field == "yy") value = t.year;
    else if (field == "mm") value = t.month;
    else if (field == "dd") value = t.day;
    else if (field == "hh") value = t.hour;
    else if (field == "nn") value = t.minute;
    else if (field == "ss") value = t.second;
    if (value >= 0) {
      out += TwoDigits(value);
      i += 2;
    } else {
      out.push_back(pattern[i]);
      ++i;
    }
  }
  return out;
}

std::string ShortDateText(const DateTime& t) { return LocaleText(D_FMT, t); }

std::string LongTimeText(const DateTime& t) { return LocaleText(T_FMT, t); }

std::string DateTimeText(const DateTime& t) { return ShortDateText(t) + " " + LongTimeText(t); }

}  // namespace datetime
