/*
 * Captures log lines and passes them on to an optional tap and to a sink or standard error. Write
 * does this on one process-wide state; the setters change what later writes do, and the queries
 * search the captured lines. Callbacks run outside the lock, so a sink or tap can call back into
 * the log without deadlock.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  bool enabled = true;
  std::vector<LogLine> captured;
  std::size_t limit = 200000;
  std::function<void(const LogLine&)> sink;
  std::function<void(const LogLine&)> tap;
};

State& state() {
  static State s;  // the log outlives every run; tests clear its capture
  return s;
}

}  // namespace

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  State& s = state();
  std::function<void(const LogLine&)> sink;
  std::function<void(const LogLine&)> tap;
  LogLine line{level, std::string(text)};
  bool enabled;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // At the limit the oldest half goes at once, so the vector is not shifted on every write: with
    // 200000 lines, 100000 are dropped and the new line makes 100001.
    if (s.captured.size() >= s.limit) s.captured.erase(s.captured.begin(), s.captured.begin() + s.limit / 2);
    s.captured.push_back(line);
    enabled = s.enabled;
    // Copies, so the callbacks stay valid after unlocking even if another thread replaces them.
    sink = s.sink;
    tap = s.tap;
  }
  if (tap) tap(line);
  if (!enabled) return;
  if (sink) {
    sink(line);
  } else {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
  }
}

bool Log::Enabled() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().enabled;
}
void Log::SetEnabled(bool on) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().enabled = on;
}
void Log::SetSink(std::function<void(const LogLine&)> sink) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().sink = std::move(sink);
}
void Log::SetTap(std::function<void(const LogLine&)> tap) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().tap = std::move(tap);
}
const std::vector<LogLine>& Log::Captured() { return state().captured; }
void Log::ClearCapture() {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().captured.clear();
}
// Takes no lock itself: Count locks the same mutex, which is not recursive.
bool Log::Has(LogLevel level, std::string_view text) { return Count(level, text) > 0; }
bool Log::HasContaining(LogLevel level, std::string_view part) {
  std::lock_guard<std::mutex> lock(state().mutex);
  for (const auto& l : state().captured)
    if (l.level == level && l.text.find(part) != std::string::npos) return true;
  return false;
}
std::size_t Log::Count(LogLevel level, std::string_view text) {
  std::lock_guard<std::mutex> lock(state().mutex);
  std::size_t n = 0;
  for (const auto& l : state().captured)
    if (l.level == level && l.text == text) ++n;
  return n;
}
void Log::SetCaptureLimit(std::size_t lines) {
  std::lock_guard<std::mutex> lock(state().mutex);
  // Below 2, limit / 2 in Write would be 0 and trimming would remove nothing.
  state().limit = lines < 2 ? 2 : lines;
}

}  // namespace engine
