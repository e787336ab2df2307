/*
 * Checks that DateTime survives a trip through its text form, refuses malformed or impossible
 * dates, and does exact arithmetic that saturates at the ends of the calendar.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runtime/DateTime.h"

using runtime::DateTime;

namespace {

TEST(DateTimeText, RoundTripsTheGeneralForm) {
  const DateTime t = DateTime::FromParts(2024, 2, 29, 23, 5, 9);
  EXPECT_EQ(t.ToString(), "02/29/2024 23:05:09");
  // Stops the test before the next line dereferences a failed parse.
  ASSERT_TRUE(DateTime::Parse(t.ToString()));
  EXPECT_EQ(*DateTime::Parse(t.ToString()), t);
  EXPECT_EQ(DateTime::Parse(" 3/7/2026 4:05:06 ")->ToString(), "03/07/2026 04:05:06");
  EXPECT_EQ(DateTime::Parse("12/31/9999")->ToString(), "12/31/9999 00:00:00");
  EXPECT_EQ(DateTime::UnixEpoch().ToString(), "01/01/1970 00:00:00");
}

TEST(DateTimeText, RefusesWhatIsNotADate) {
  for (const char* bad : {"", "02/30/2023 00:00:00", "13/01/2026 00:00:00", "01/01/2026 24:00:00",
                          "01/01/2026 10:60:00", "01/01/2026 10:00", "2026-01-01 10:00:00", "01/01/2026 10:00:00x",
                          "00/10/2026 00:00:00", "01/01/0000 00:00:00"})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTimeArithmetic, SecondsAreExactAtTodaysDates) {
  const DateTime t = DateTime::FromParts(2026, 12, 27, 13, 0, 0);
  EXPECT_DOUBLE_EQ(t.AddSeconds(0.5).SecondsSince(t), 0.5);
  // Near year 2026 a double counting seconds from year 1 has steps of about 7.6e-6, so a time held
  // that way would lose this tenth of a microsecond.
  EXPECT_DOUBLE_EQ(t.AddSeconds(1e-7).SecondsSince(t), 1e-7);
  EXPECT_EQ(t.AddDays(5).ToString(), "01/01/2027 13:00:00");
  // No February 29 lies between the two dates, so 365 days is exactly one year.
  EXPECT_EQ(t.AddSeconds(-86400.0 * 365).ToString(), "12/27/2025 13:00:00");
  EXPECT_EQ(t.DayOfWeek(), 0);  // a Sunday
  EXPECT_EQ(t.Date().ToString(), "12/27/2026 00:00:00");
  // The calendar's ends hold instead of wrapping.
  EXPECT_EQ(t.AddSeconds(1e18).Year(), 9999);
  EXPECT_EQ(t.AddSeconds(-1e18).Year(), 1);
  // NaN has no direction to saturate towards, so the time stays unchanged.
  EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::quiet_NaN()), t);
}

}  // namespace
