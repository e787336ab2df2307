/*
 * Converts between a tick count and calendar fields through a day number counted from 0001-01-01.
 * FromParts and Parse build ticks from fields, while Year, Month and Day each decode the day
 * number again. AddSeconds works on the ticks directly and saturates at both ends of the range.
 * Text carries whole seconds, so a round trip through ToString and Parse drops the fraction.
 */
#include "runtime/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace runtime {
namespace {

constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

// Days from 0001-01-01 (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps it out of the month formula.
  y -= m <= 2;
  const std::int64_t era = y / 400;
  const int yoe = static_cast<int>(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 0000-03-01 based, shifted to 0001-01-01
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 306;
  const std::int64_t era = z / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  // Leap days are taken out before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, not 400.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

const std::int64_t kDayZero = DaysFromCivil(1, 1, 1);

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  // Needs the clamped year and month, since DaysInMonth indexes its table by month; 2023-02-31
  // becomes 2023-02-28.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  hour = std::clamp(hour, 0, 23);
  minute = std::clamp(minute, 0, 59);
  second = std::clamp(second, 0, 59);
  const std::int64_t days = DaysFromCivil(year, month, day) - kDayZero;
  return DateTime(days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond);
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks_ / kTicksPerDay + kDayZero, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks_ / kTicksPerDay + kDayZero, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks_ / kTicksPerDay + kDayZero, y, m, d);
  return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (!std::isfinite(seconds)) return *this;
  // Whole ticks are added as integers: a double of today's tick count has lost its last digits.
  const double delta = std::round(seconds * kTicksPerSecond);
  // Limits are tested before the cast, as converting a double outside the int64 range is
  // undefined. A finite input whose product overflows to infinity also stops here.
  if (delta >= static_cast<double>(kMaxTicks - ticks_)) return DateTime(kMaxTicks);
  if (delta <= -static_cast<double>(ticks_)) return DateTime(0);
  return DateTime(ticks_ + static_cast<std::int64_t>(delta));
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(), Minute(),
                Second());
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  auto number = [&](int maxDigits, int& out) {
    int n = 0, digits = 0;
    while (i < text.size() && digits < maxDigits && text[i] >= '0' && text[i] <= '9') {
      n = n * 10 + (text[i++] - '0');
      ++digits;
    }
    out = n;
    return digits > 0;
  };
  // Advances even on a mismatch, which is harmless because callers then give up.
  auto expect = [&](char c) { return i < text.size() && text[i++] == c; };
  int mo, d, y, h = 0, mi = 0, s = 0;
  // Years are taken literally: "1/2/24" is year 24.
  if (!number(2, mo) || !expect('/') || !number(2, d) || !expect('/') || !number(4, y)) return std::nullopt;
  if (i < text.size()) {
    if (!expect(' ')) return std::nullopt;
    while (i < text.size() && text[i] == ' ') ++i;
    if (!number(2, h) || !expect(':') || !number(2, mi) || !expect(':') || !number(2, s)) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // The month is checked before DaysInMonth uses it. Bad dates such as 02/30 are refused here, so
  // FromParts has nothing to clamp.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  return FromParts(y, mo, d, h, mi, s);
}

}  // namespace runtime
