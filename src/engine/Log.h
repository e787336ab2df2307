#pragma once
// The engine log: one channel with info, warning and error lines. Lines are
// printed only while the log is enabled, but always captured, so tests can
// read what the game wrote whatever the switch says.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  static bool Enabled();
  static void SetEnabled(bool on);

  // Where enabled lines go; standard error unless replaced.
  static void SetSink(std::function<void(const LogLine&)> sink);
  // Sees every line, enabled or not (a console that shows the log on request).
  static void SetTap(std::function<void(const LogLine&)> tap);

  static const std::vector<LogLine>& Captured();
  static void ClearCapture();
  // Whether a captured line of that level equals the text (or contains it).
  static bool Has(LogLevel level, std::string_view text);
  static bool HasContaining(LogLevel level, std::string_view part);
  static std::size_t Count(LogLevel level, std::string_view text);
  // Keeps memory bounded on long runs: only the newest lines stay captured.
  static void SetCaptureLimit(std::size_t lines);
};

const char* LevelName(LogLevel level);

}  // namespace engine
