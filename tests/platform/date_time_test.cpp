/*
 * Checks date and time texts against one fixed moment, and the clock that tests can set.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

namespace {

const datetime::DateTime kMarch5{2013, 3, 5, 14, 7, 9};

TEST(DateTimeTest, PatternsWriteTwoDigitFields) {
  // mm is the month and nn the minutes, so both can stand in one pattern.
  EXPECT_EQ(datetime::FormatDateTime("yymmddhhnnss", kMarch5), "130305140709");
  EXPECT_EQ(datetime::FormatDateTime("yymmddhhnnss", kMarch5).substr(4), "05140709");
  EXPECT_EQ(datetime::FormatDateTime("dd.mm.yyyy hh:nn", {2009, 12, 31, 0, 0, 59}), "31.12.2009 00:00");
}

TEST(DateTimeTest, LocaleTextsFollowTheCLocaleOfTheTests) {
  EXPECT_EQ(datetime::ShortDateText(kMarch5), "03/05/13");
  EXPECT_EQ(datetime::LongTimeText(kMarch5), "14:07:09");
  EXPECT_EQ(datetime::DateTimeText(kMarch5), "03/05/13 14:07:09");
}

TEST(DateTimeTest, TheClockCanBeSetAndReleased) {
  datetime::SetNowForTesting(kMarch5);
  EXPECT_EQ(datetime::Now(), kMarch5);
  // nullopt gives the real clock back; a fixed time left in place would reach later tests.
  datetime::SetNowForTesting(std::nullopt);
  const datetime::DateTime now = datetime::Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_NE(now, kMarch5);
}

}  // namespace
