#pragma once
// The ashgrove program as a function, so that a whole run can be made in
// process: arguments in, printed lines and an exit status out.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/PreferenceStore.h"
#include "runtime/DateTime.h"

namespace frontend {

struct RunIo {
  std::FILE* in = stdin;  // a script given as "-", and the prompt
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  // Opens the save store at a path; the real store file unless replaced.
  std::function<std::unique_ptr<engine::PreferenceStore>(const std::string& path, std::string& error,
                                                         engine::StoreOpenFailure& failure)>
      openStore;
  // Ctrl-C and SIGTERM quit through the game's own path (the program itself only).
  bool handleSignals = false;
  // Without --script or --seconds, commands are read at a prompt when the
  // input is a terminal (the program itself only).
  bool allowPrompt = false;
  // The real date-time used for the name a damaged store is moved aside under.
  std::function<runtime::DateTime()> realNow;
};

// Runs the game as the command line says; the exit status: 0; 1 when the save
// store cannot be opened or written; 2 for a usage error; 3 when some line of
// the script could not run.
int RunAshgrove(int argc, const char* const* argv, RunIo io = {});

// "YYYY-MM-DD HH:MM:SS+HH:MM" (or "...Z", or a 'T' between date and time):
// the device clock's start and its offset east of universal time, in minutes.
std::optional<std::pair<runtime::DateTime, int>> ParseClock(std::string_view text);

// Where a damaged store is moved: "<path>.damaged-YYYYMMDD-HHMMSS", with
// "-2", "-3", ... added while that name is taken.
std::string DamagedStoreName(const std::string& path, const runtime::DateTime& now);

inline constexpr double kMaxSeconds = 31536000;  // one year of simulated time

}  // namespace frontend
