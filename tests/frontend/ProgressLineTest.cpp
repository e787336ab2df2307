// A timed run's progress line: drawn over itself on a terminal's standard
// error a few times a second at most and cleared at the end; nothing of it
// when standard error is no terminal.
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frontend/Ashgrove.h"
#include "frontend/ProgressLine.h"
#include "support/ScriptSession.h"

namespace {

using support::CountOf;

struct Captured {
  int status = -1;
  std::string out, err;
  double realSeconds = 0;
};

class Progress : public support::SessionTest {
 protected:
  // `ashgrove --seconds S` with standard output in memory and standard error
  // on a pseudo-terminal (or in memory too).
  Captured RunTimed(const std::string& seconds, bool errOnTerminal) {
    Captured c;
    int master = -1, slave = -1;
    if (errOnTerminal) {
      EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
      if (master < 0) return c;
    }
    // The terminal is read as the run writes, so that it never fills.
    std::thread reader;
    if (errOnTerminal)
      reader = std::thread([&c, master] {
        char buf[4096];
        for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) c.err.append(buf, static_cast<std::size_t>(n));
      });
    char* outBuf = nullptr;
    char* errBuf = nullptr;
    std::size_t outLen = 0, errLen = 0;
    frontend::RunIo io;
    io.out = open_memstream(&outBuf, &outLen);
    io.err = errOnTerminal ? fdopen(slave, "w") : open_memstream(&errBuf, &errLen);
    const std::vector<std::string> args = {"ashgrove", "--seconds", seconds, "--data", Data(), "--clock",
                                           "2026-04-01 09:00:00+02:00"};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    const auto start = std::chrono::steady_clock::now();
    c.status = frontend::RunAshgrove(static_cast<int>(argv.size()), argv.data(), io);
    c.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fclose(io.out);
    std::fclose(io.err);  // the terminal's last writer: the reader sees its end
    c.out.assign(outBuf, outLen);
    std::free(outBuf);
    if (errOnTerminal) {
      reader.join();
      close(master);
    } else {
      c.err.assign(errBuf, errLen);
      std::free(errBuf);
    }
    return c;
  }
};

TEST_F(Progress, OnATerminalOneLineIsDrawnOverItselfAndClearedAtTheEnd) {
  const Captured c = RunTimed("900", true);
  ASSERT_EQ(c.status, 0) << c.out << c.err;
  const std::string erase = "\x1b[K";
  ASSERT_GE(c.err.size(), 2 * erase.size() + 2) << c.err;
  // Cleared at the end: the cursor back at the start of an empty line.
  EXPECT_EQ(c.err.substr(c.err.size() - 1 - erase.size()), "\r" + erase);
  // Every drawing: back to the line's start, the text, the rest of the old line erased.
  const std::regex drawing(R"(\r(\d+:\d\d of 15:00 simulated \(\d+%\)(, \d+x real time, \d+:\d\d left)?)?\x1b\[K)");
  std::size_t drawn = 0;
  for (std::sregex_iterator it(c.err.begin(), c.err.end(), drawing), end; it != end; ++it) {
    if ((*it)[1].matched) ++drawn;
  }
  EXPECT_EQ(std::regex_replace(c.err, drawing, ""), "") << c.err;
  EXPECT_GE(drawn, 1u);
  EXPECT_EQ(c.err.rfind("\r0:00 of 15:00 simulated (0%)" + erase, 0), 0u) << c.err;
  // A few drawings a second at most, whatever the speed of the run.
  EXPECT_LE(drawn, static_cast<std::size_t>(c.realSeconds / 0.25) + 1) << c.realSeconds << " s: " << c.err;
  // Standard output is as it is without a terminal.
  EXPECT_EQ(c.out.find('\r'), std::string::npos);
  EXPECT_NE(c.out.find("stopped after 54000 frames"), std::string::npos) << c.out;
}

TEST_F(Progress, WithoutATerminalNothingOfItIsPrinted) {
  const Captured c = RunTimed("900", false);
  ASSERT_EQ(c.status, 0) << c.out << c.err;
  EXPECT_EQ(c.err, "");
  EXPECT_EQ(CountOf(c.out, "simulated"), 0u) << c.out;
}

TEST(ProgressText, TellsDoneTotalShareSpeedAndTimeLeft) {
  struct Case {
    double done, total, speed;
    std::string text;
  };
  const std::vector<Case> cases = {
      {0, 600, 0, "0:00 of 10:00 simulated (0%)"},
      {3600, 36000, 3600, "1:00:00 of 10:00:00 simulated (10%), 3600x real time, 0:09 left"},
      {35999, 36000, 1000, "9:59:59 of 10:00:00 simulated (99%), 1000x real time, 0:00 left"},
      {2 * 86400 + 5, 31536000, 600, "2d 00:00:05 of 365d 00:00:00 simulated (0%), 600x real time, 14:31:12 left"},
      {36000, 36000, 900, "10:00:00 of 10:00:00 simulated (100%), 900x real time, 0:00 left"},
  };
  for (const Case& c : cases) EXPECT_EQ(frontend::ProgressLine::Text(c.done, c.total, c.speed), c.text);
}

}  // namespace
