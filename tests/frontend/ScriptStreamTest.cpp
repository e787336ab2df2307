// A script read as it runs: a pipe feeds its commands as they come, an endless
// script runs in flat memory, an overlong line is named and skipped, and the
// bytes of a line the run refuses are all shown.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "frontend/Ashgrove.h"
#include "frontend/ScriptReader.h"
#include "support/ScriptSession.h"

#if defined(__SANITIZE_ADDRESS__)
#define ASHGROVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ASHGROVE_ASAN 1
#endif
#endif

namespace {

using support::CountOf;
using support::Lines;

// The address space the process holds now, in bytes.
std::size_t AddressSpace() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

struct Child {
  pid_t pid = -1;
  int in = -1;   // what the test writes is the script
  int out = -1;  // standard output and error of the run, merged
};

// A whole run of `ashgrove --script - ...` in a child process, its address
// space capped at `cap` bytes more than it holds at the fork (no cap: 0).
Child StartRun(const std::string& data, std::size_t cap) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  Child c;
  c.pid = fork();
  if (c.pid == 0) {
    close(in[1]);
    close(out[0]);
    if (cap > 0) {
      const rlimit limit{AddressSpace() + cap, AddressSpace() + cap};
      setrlimit(RLIMIT_AS, &limit);
    }
    frontend::RunIo io;
    io.in = fdopen(in[0], "r");
    io.out = fdopen(out[1], "w");
    io.err = io.out;
    const std::vector<std::string> args = {"ashgrove", "--script", "-", "--data", data, "--clock",
                                           "2026-04-01 09:00:00+02:00"};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    // What escapes the run (bad_alloc at the cap) ends the child, never the test's copy of itself.
    int status = 125;
    try {
      status = frontend::RunAshgrove(static_cast<int>(argv.size()), argv.data(), io);
    } catch (...) {
    }
    std::fflush(io.out);
    _exit(status);
  }
  close(in[0]);
  close(out[1]);
  c.in = in[1];
  c.out = out[0];
  return c;
}

bool WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads the run's output up to its end; answers the exit status (-1 for a run killed by a signal).
int Finish(Child& c, std::string& output) {
  char buf[65536];
  for (ssize_t n; (n = read(c.out, buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    output.append(buf, static_cast<std::size_t>(n));
  }
  close(c.out);
  int status = 0;
  waitpid(c.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ScriptStream : public support::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // A run that dies leaves the test writing into a closed pipe: a failed write, not the test's end.
    std::signal(SIGPIPE, SIG_IGN);
  }
};

TEST_F(ScriptStream, AnEndlessScriptRunsInFlatMemoryAndAnOverlongLineIsNamedAndSkipped) {
#ifdef ASHGROVE_ASAN
  // The sanitizer's shadow memory makes any address space cap meaningless.
  const std::size_t cap = 0, streamed = std::size_t{64} << 20;
#else
  // Reading the script whole would need four times the cap.
  const std::size_t cap = std::size_t{256} << 20, streamed = std::size_t{1} << 30;
#endif
  Child c = StartRun(Data(), cap);
  ASSERT_GT(c.pid, 0);
  std::thread feed([&] {
    std::string head = "echo begin\n" + std::string(frontend::ScriptReader::kMaxLine + 1, 'x') +
                       "\necho after the long line\n" + std::string(frontend::ScriptReader::kMaxLine, '#') + "\n";
    bool ok = WriteAll(c.in, head);
    const std::string comments = [] {
      std::string block;
      while (block.size() < (std::size_t{1} << 20)) block += "# a comment line that the run reads and drops\n";
      return block;
    }();
    for (std::size_t sent = 0; ok && sent < streamed; sent += comments.size()) ok = WriteAll(c.in, comments);
    if (ok) WriteAll(c.in, "echo end");  // the last line needs no newline
    close(c.in);
  });
  std::string out;
  const int status = Finish(c, out);
  feed.join();
  ASSERT_EQ(status, 3) << out.substr(0, 4000);
  const std::vector<std::string> lines = Lines(out);
  auto at = [&](const std::string& line) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return static_cast<int>(i);
    return -1;
  };
  const int begin = at("begin"), refused = at("ashgrove: line 2: longer than 65536 bytes; skipped"),
            after = at("after the long line"), end = at("end");
  EXPECT_TRUE(begin >= 0 && begin < refused && refused < after && after < end) << out.substr(0, 4000);
  // A line of exactly the limit runs (here, as a comment).
  EXPECT_EQ(CountOf(out, "ashgrove: line "), 1u) << out.substr(0, 4000);
  EXPECT_NE(out.find("ashgrove: 1 line of the script could not run (the first: line 2)"), std::string::npos);
}

TEST_F(ScriptStream, APipeFeedsCommandsAsTheyCome) {
  Child c = StartRun(Data(), 0);
  ASSERT_GT(c.pid, 0);
  // Each answer must come while the script is still open: the run reads no further than it needs.
  std::string out;
  auto awaitLine = [&](const std::string& line) {
    while (out.find("\n" + line + "\n") == std::string::npos) {
      pollfd p{c.out, POLLIN, 0};
      // Only against a hang: a run that waits for the end of the script never answers.
      if (poll(&p, 1, 60000) <= 0) return false;
      char buf[4096];
      const ssize_t n = read(c.out, buf, sizeof buf);
      if (n <= 0) return false;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  };
  ASSERT_TRUE(WriteAll(c.in, "echo one\n"));
  EXPECT_TRUE(awaitLine("one")) << out;
  ASSERT_TRUE(WriteAll(c.in, "wait 1\necho two\n"));
  EXPECT_TRUE(awaitLine("two")) << out;
  EXPECT_EQ(out.find("quit requested"), std::string::npos) << out;
  close(c.in);
  EXPECT_EQ(Finish(c, out), 0) << out;
  EXPECT_NE(out.find("ashgrove: quit requested"), std::string::npos) << out;
}

TEST_F(ScriptStream, TheBytesOfARefusedLineAreShownEscaped) {
  using namespace std::string_literals;
  struct Case {
    std::string line, says;
  };
  const std::vector<Case> cases = {
      {"\0bad"s, "ashgrove: line 1: \\0bad: no such command (help lists them)"},
      {"wait 1\0"s + "0", "ashgrove: line 2: wait: needs a number of seconds from 0 to 31536000, not \"1\\00\""},
      {"red\x1b[31m", "ashgrove: line 3: red\\x1b[31m: no such command (help lists them)"},
      {"focus \x7f\x01", "ashgrove: line 4: focus: needs lost or gained, not \"\\x7f\\x01\""},
  };
  std::string script;
  for (const Case& c : cases) script += c.line + "\n";
  const support::ScriptResult r = support::RunScriptSession(script, Data());
  EXPECT_EQ(r.status, 3);
  for (const Case& c : cases) {
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.says), lines.end()) << c.says << "\n" << r.out;
  }
  // No raw control byte reaches the terminal from a refused line.
  for (const std::string& l : Lines(r.out)) {
    if (l.rfind("ashgrove: line ", 0) != 0) continue;
    for (unsigned char ch : l) EXPECT_TRUE(ch >= 0x20 && ch != 0x7f) << l;
  }
}

}  // namespace
