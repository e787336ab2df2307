#pragma once
// A local date-time to the tick (100 ns), counted from 0001-01-01 00:00:00,
// with the general text form "MM/dd/yyyy HH:mm:ss".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

class DateTime {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  DateTime() = default;
  static DateTime FromTicks(std::int64_t ticks) { return DateTime(ticks); }
  // Fields out of range are clamped into the calendar's limits.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime UnixEpoch() { return FromParts(1970, 1, 1); }

  std::int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / (3600 * kTicksPerSecond)) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / (60 * kTicksPerSecond)) % 60); }
  int Second() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
  // 0 = Sunday.
  int DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }

  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  // Seconds from other to this (positive when this is later).
  double SecondsSince(const DateTime& other) const {
    return static_cast<double>(ticks_ - other.ticks_) / kTicksPerSecond;
  }

  // "MM/dd/yyyy HH:mm:ss"
  std::string ToString() const;
  // Reads the form ToString writes; also one-digit fields. Blanks around are allowed.
  static std::optional<DateTime> Parse(std::string_view text);

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
  std::int64_t ticks_ = 0;
};

}  // namespace runtime
