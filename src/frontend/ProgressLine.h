#pragma once
// One line on a terminal that tells how far a long run has come: simulated
// time done of the total, the share done, the speed as a multiple of real
// time and the real time left. It is drawn over itself at most a few times a
// second of real time, and only when the stream is a terminal, so that
// scripts and logs read the same as without it.
#include <chrono>
#include <cstdio>
#include <string>

namespace frontend {

class ProgressLine {
 public:
  static constexpr std::chrono::milliseconds kInterval{250};

  // Shown on `out` only when it is a terminal.
  ProgressLine(std::FILE* out, double totalSeconds);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Clear(); }

  bool shown() const { return enabled_; }
  // Redraws the line when kInterval has passed since it was last drawn (the
  // first call draws it at once).
  void Update(double doneSeconds);
  // Takes the line off the terminal, before other text is printed or at the end.
  void Clear();

  // The line's text: "12:00 of 10:00:00 simulated (2%), 600x real time, 59:00 left"; without
  // the speed and the time left while the speed (simulated seconds a real second) is not known.
  static std::string Text(double doneSeconds, double totalSeconds, double speed);

 private:
  using Clock = std::chrono::steady_clock;
  std::FILE* out_;
  double total_;
  bool enabled_;
  bool drawn_ = false;  // the line is on the terminal now
  Clock::time_point start_{};
  double startDone_ = 0;
  Clock::time_point last_{};
  bool everDrawn_ = false;
};

}  // namespace frontend
