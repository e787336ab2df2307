#pragma once
// The front end's commands, one a line, as a player would give them: look at
// the screen and the club, tap, type, wait, press Back, leave and come back,
// move the clock, script the phone's native answers, read the save.
// The same commands come from a script (simulated time, moving only with
// `wait`) and from a terminal (the game runs in real time between commands).
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "frontend/Screen.h"
#include "frontend/WorldView.h"

namespace engine {
class Engine;
}

namespace frontend {

struct SessionHooks {
  // One frame of 1/60 s, with whatever the runner watches each frame; paced
  // in real time at a terminal.
  std::function<void()> frame;
  // `log on|off`: whether every engine log line is printed.
  std::function<void(bool on)> showLog;
  // A stop asked from outside (Ctrl-C): a long wait ends early.
  std::function<bool()> interrupted;
};

class Session {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  Session(engine::Engine& eng, std::FILE* out, SessionHooks hooks);

  // Runs one command line. A line that cannot run prints an error line naming
  // lineNumber and answers false; nothing else stops.
  bool Execute(std::string_view line, int lineNumber);
  // A line that cannot run for a reason of its own (it is too long, say):
  // printed and counted as Execute's errors are; answers false.
  bool Refuse(int lineNumber, const std::string& message);
  // One frame, through the runner's hook; finishes an `away` whose focus loss
  // this frame delivered.
  void Frame();
  // The game's own way out: focus is lost, a frame runs, the loop ends.
  void Quit();
  bool ended() const;

  int errorCount() const { return errors_; }
  int firstErrorLine() const { return firstErrorLine_; }
  static std::string Help();

  Screen& screen() { return screen_; }

 private:
  bool Fail(int lineNumber, const std::string& command, const std::string& why);
  void Print(const std::string& text);

  engine::Engine& eng_;
  std::FILE* out_;
  SessionHooks hooks_;
  Screen screen_;
  WorldView world_;
  // Seconds the device clock moves once the focus loss of an `away` is delivered.
  double awaySeconds_ = 0;
  bool awayQueued_ = false;
  int errors_ = 0;
  int firstErrorLine_ = 0;
};

// Seconds as the commands take them: a finite decimal number within limits.
bool ParseSeconds(std::string_view text, double min, double max, double& seconds);

}  // namespace frontend
