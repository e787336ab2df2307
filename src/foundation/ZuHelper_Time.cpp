// Duration, clock and date texts; the play-time total and game-event forwarding.
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/DataName.h"
#include "foundation/Singleton.h"
#include "foundation/ZuHelper.h"
#include "platform/GlimmerfoldHelper.h"
#include "runtime/NumberText.h"

namespace {

// What the helper keeps for one run.
struct ZuHelperRunState : foundation::SingletonTemplate<ZuHelperRunState> {
  // Engine time at the last StartRecordTime, and 0 until then. It is kept in a singleton so that a
  // registry reset between runs clears it.
  double curTime = 0;
  // Filled by GetTimeString on first use, in the order days, hours, minutes, seconds.
  std::vector<std::string> timeString;
};

// A tick is 100 nanoseconds, and the constants below build on it.
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

// Seconds to a span in ticks, rounded to whole milliseconds half away from
// zero; false (logged) where the span type refuses the value.
bool SpanFromSeconds(double seconds, std::int64_t& ticks) {
  ticks = 0;
  // This test comes first because comparisons with NaN are false, so NaN would pass the limit test
  // below and reach the integer cast.
  if (std::isnan(seconds)) {
    engine::Log::Error("TimeSpan does not accept floating point Not-a-Number values.");
    return false;
  }
  // The cast below truncates, so the added half makes it round: 0.0625 s is 62.5 ms and becomes
  // 63, and -0.0625 s becomes -63.
  const double millis = seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5);
  // The largest count of milliseconds whose ticks still fit 64 bits; the multiplication below
  // cannot overflow within it. Infinities fail the test as well.
  constexpr double kLimit = static_cast<double>(INT64_MAX / kTicksPerMillisecond);
  if (millis > kLimit || millis < -kLimit) {
    engine::Log::Error("TimeSpan overflowed because the duration is too long.");
    return false;
  }
  ticks = static_cast<std::int64_t>(millis) * kTicksPerMillisecond;
  return true;
}

// The standard span text: [-][d.]hh:mm:ss[.fffffff].
std::string SpanText(std::int64_t ticks) {
  std::string out;
  std::uint64_t t = static_cast<std::uint64_t>(ticks);
  if (ticks < 0) {
    out.push_back('-');
    // Negating as unsigned also works for the lowest 64-bit value, which has no positive signed
    // counterpart.
    t = std::uint64_t(0) - t;
  }
  const std::uint64_t days = t / kTicksPerDay;
  const std::uint64_t rest = t % kTicksPerDay;
  char buf[64];
  if (days != 0) out.append(std::to_string(days)).push_back('.');
  std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", static_cast<unsigned>(rest / kTicksPerHour),
                static_cast<unsigned>(rest / kTicksPerMinute % 60), static_cast<unsigned>(rest / kTicksPerSecond % 60));
  out.append(buf);
  const std::uint64_t fraction = rest % kTicksPerSecond;
  if (fraction != 0) {
    // A second has 10,000,000 ticks, so seven digits with leading zeros show the fraction exactly.
    std::snprintf(buf, sizeof buf, ".%07u", static_cast<unsigned>(fraction));
    out.append(buf);
  }
  return out;
}

double EngineSeconds() {
  return engine::Engine::HasCurrent() ? static_cast<double>(engine::Engine::Current().Time()) : 0.0;
}

}  // namespace

const std::vector<std::string>& ZuHelper::GetTimeString() {
  std::vector<std::string>& list = ZuHelperRunState::inst().timeString;
  if (list.empty()) list = {"d", "h", "m", "s"};
  return list;
}

// Joins the nonzero units, so 3605 gives "1h5s". Negative times and times that round to less than
// a second give false and nullopt, while 0.9996 rounds to 1000 ms and gives "1s".
bool ZuHelper::TryTimeDoubleToString_Common(double time, std::optional<std::string>& targetValue) {
  targetValue.reset();
  if (time < 0) return false;
  std::int64_t ticks = 0;
  if (!SpanFromSeconds(time, ticks)) return false;
  const std::int64_t parts[4] = {ticks / kTicksPerDay, ticks / kTicksPerHour % 24, ticks / kTicksPerMinute % 60,
                                 ticks / kTicksPerSecond % 60};
  const std::vector<std::string>& letters = GetTimeString();
  std::string text;
  for (int i = 0; i < 4; ++i) {
    // The letters must stand in the same order as parts, as both are read with one index.
    if (parts[i] >= 1) text.append(std::to_string(parts[i])).append(letters[static_cast<std::size_t>(i)]);
  }
  if (text.empty()) return false;
  targetValue = std::move(text);
  return true;
}

std::string ZuHelper::TryTimeFloatToString(float time) {
  std::int64_t ticks = 0;
  if (!SpanFromSeconds(static_cast<double>(time), ticks)) return "";
  // For a span from zero up to a day the first eight characters are hh:mm:ss, so 3661.5 gives
  // "01:01:01" without its fraction.
  return SpanText(ticks).substr(0, 8);
}

std::string ZuHelper::TryDateTimeToString(const runtime::DateTime& dateTime) { return dateTime.ToString(); }

// A missing text and one that does not parse both give the default DateTime, so callers cannot
// tell them apart.
runtime::DateTime ZuHelper::TryStringToDateTime(const std::optional<std::string>& dateTime) {
  if (!dateTime) return runtime::DateTime();
  return runtime::DateTime::Parse(*dateTime).value_or(runtime::DateTime());
}

double ZuHelper::curTime() { return ZuHelperRunState::inst().curTime; }

void ZuHelper::StartRecordTime() { ZuHelperRunState::inst().curTime = EngineSeconds(); }

// A missing entry and one that is not a number both count as 0 seconds.
double ZuHelper::GetLocalData_AccumulativeTime() {
  std::string stored;
  if (!DataManager::inst().GetData(DataName::LocalData_AccumulativeTime, stored)) return 0;
  double seconds = 0;
  if (!runtime::TryParseDouble(stored, seconds)) return 0;
  return seconds;
}

// Adds the time since StartRecordTime to the stored total: started at 5, now 65 and 100 stored
// give 160.
double ZuHelper::GetCurAccumulativeTime() {
  return EngineSeconds() - ZuHelperRunState::inst().curTime + GetLocalData_AccumulativeTime();
}

void ZuHelper::SaveLocalData_AccumulativeTime() {
  DataManager::inst().SaveData(DataName::LocalData_AccumulativeTime, runtime::GeneralText(GetCurAccumulativeTime()));
}

void ZuHelper::GfTack(const std::string& gf_event_name, const std::vector<runtime::Box>& param) {
  GlimmerfoldHelper::inst()->Track(gf_event_name, param);
}
