/*
 * Draws a progress line over itself on a terminal. Update limits how often it is drawn and
 * measures the speed, Text builds the wording from plain numbers, and Clear erases what Update
 * drew.
 */
#include "frontend/ProgressLine.h"

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace frontend {
namespace {

// "5:07", "1:05:07", "3d 01:05:07".
std::string Duration(double seconds) {
  // Rounding to whole seconds before the split lets 59.6 read "1:00" and never "0:60"; negative
  // input counts as 0.
  const auto s = static_cast<long long>(std::llround(std::max(seconds, 0.0)));
  const long long days = s / 86400, h = s % 86400 / 3600, m = s % 3600 / 60, sec = s % 60;
  char buf[48];
  if (days > 0) std::snprintf(buf, sizeof buf, "%lldd %02lld:%02lld:%02lld", days, h, m, sec);
  else if (h > 0) std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, sec);
  else std::snprintf(buf, sizeof buf, "%lld:%02lld", m, sec);
  return buf;
}

}  // namespace

ProgressLine::ProgressLine(std::FILE* out, double totalSeconds)
    : out_(out), total_(totalSeconds), enabled_(out && isatty(fileno(out))) {}

std::string ProgressLine::Text(double doneSeconds, double totalSeconds, double speed) {
  // A total of 0 counts as finished. The percentage is later cut, not rounded, so 99.9 still reads
  // 99%.
  const double share = totalSeconds > 0 ? std::min(doneSeconds / totalSeconds, 1.0) : 1.0;
  std::string text = Duration(doneSeconds) + " of " + Duration(totalSeconds) + " simulated (" +
                     std::to_string(static_cast<int>(share * 100)) + "%)";
  if (speed > 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0fx", speed);
    text += std::string(", ") + buf + " real time, " + Duration((totalSeconds - doneSeconds) / speed) + " left";
  }
  return text;
}

void ProgressLine::Update(double doneSeconds) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  // Tests everDrawn_, not drawn_, so a line just cleared also waits out the interval before it
  // returns.
  if (everDrawn_ && now - last_ < kInterval) return;
  // The speed is measured from the first line on: start-up is no part of it.
  if (!everDrawn_) {
    start_ = now;
    startDone_ = doneSeconds;
  }
  // On the first draw this is 0, which makes the speed 0, and Text then leaves out speed and time
  // left.
  const double real = std::chrono::duration<double>(now - start_).count();
  const double speed = real > 0 ? (doneSeconds - startDone_) / real : 0;
  // Back to the line's start, the text, and the rest of the old line erased.
  std::fprintf(out_, "\r%s\x1b[K", Text(doneSeconds, total_, speed).c_str());
  std::fflush(out_);
  last_ = now;
  everDrawn_ = drawn_ = true;
}

void ProgressLine::Clear() {
  // Only an enabled Update sets drawn_, so a null or non-terminal stream is never written to here.
  if (!drawn_) return;
  std::fputs("\r\x1b[K", out_);
  std::fflush(out_);
  drawn_ = false;
}

}  // namespace frontend
