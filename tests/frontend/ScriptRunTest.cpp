// Scripted sessions through the whole program, in process: what the player's
// commands show, what they do, and what a script that cannot run says.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "frontend/Ashgrove.h"
#include "support/ScriptSession.h"

namespace {

namespace fs = std::filesystem;

using support::Between;
using support::CountOf;
using support::Lines;
using RunResult = support::ScriptResult;

class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    foundation::SingletonRegistry::Reset();
    engine::Log::ClearCapture();
    char pattern[] = "/tmp/ashgrove-script-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    foundation::SingletonRegistry::Reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Runs a script (given as text, fed through standard input) with a fixed clock and seed.
  RunResult RunScript(const std::string& script, const std::string& data = "data", std::vector<std::string> more = {}) {
    return support::RunScriptSession(script, (root / data).string(), more);
  }

  fs::path root;
};

const std::string kCancel = "System/_UIExitPopWindow/_Tsfm_Window/_Btn_Cancel";
const std::string kExit = "System/_UIExitPopWindow/_Tsfm_Window/_Btn_Exit";

TEST_F(ScriptRun, BackOpensTheExitDialogCancelClosesItAndExitQuitsThroughTheGame) {
  const RunResult r = RunScript("wait 1\n"
                                "back\n"
                                "wait 0.5\n"
                                "echo OPEN\nshow\necho /OPEN\n"
                                "tap " + kCancel + "\n"
                                "# the dialog shrinks closed for 0.2 s: no finger reaches anything meanwhile\n"
                                "tap 1\n"
                                "wait 0.5\n"
                                "echo CLOSED\nshow\necho /CLOSED\n"
                                "back\n"
                                "wait 0.5\n"
                                "tap " + kExit + "\n"
                                "wait 0.5\n"
                                "echo not reached: the game has quit\n");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> open = Between(r.out, "OPEN", "/OPEN");
  ASSERT_FALSE(open.empty()) << r.out;
  EXPECT_EQ(open[1], "window UIExitPopWindow") << r.out;
  EXPECT_NE(std::find(open.begin(), open.end(), "  Exit the game?"), open.end()) << r.out;
  EXPECT_NE(std::find(open.begin(), open.end(), "  [2] cancel"), open.end()) << r.out;
  EXPECT_NE(r.out.find("tap " + kCancel + ": reached UICanvas/" + kCancel), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tap 1: refused: a window is shrinking closed"), std::string::npos) << r.out;
  const std::vector<std::string> closed = Between(r.out, "CLOSED", "/CLOSED");
  ASSERT_FALSE(closed.empty()) << r.out;
  EXPECT_EQ(std::count(closed.begin(), closed.end(), "window UIExitPopWindow"), 0) << r.out;
  EXPECT_NE(r.out.find("tap " + kExit + ": reached"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("not reached"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ashgrove: stopped after"), std::string::npos);
}

TEST_F(ScriptRun, OneSeedAndClockGiveTheSameOutputAndTheSameStoreTwice) {
  const std::string script = "wait 2\nshow\nworld\nback\nwait 0.5\ntap " + kCancel +
                             "\nwait 1\naway 600\nwait 1\nclock 30\nwait 0.5\nshow\necho STORE\nstore\necho /STORE\n";
  RunResult a = RunScript(script, "first");
  RunResult b = RunScript(script, "second");
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  ASSERT_EQ(b.status, 0) << b.out << b.err;
  const std::vector<std::string> storeA = Between(a.out, "STORE", "/STORE");
  EXPECT_GT(storeA.size(), 5u) << a.out;
  EXPECT_EQ(storeA, Between(b.out, "STORE", "/STORE"));
  // Only the save folder's name differs.
  auto plain = [&](std::string text, const std::string& dir) {
    for (std::size_t at; (at = text.find((root / dir).string())) != std::string::npos;)
      text.replace(at, (root / dir).string().size(), "DATA");
    return text;
  };
  EXPECT_EQ(plain(a.out, "first"), plain(b.out, "second"));
  EXPECT_EQ(a.err, b.err);
}

TEST_F(ScriptRun, ALineThatCannotRunIsAnErrorNamingItsLineAndTheRestStillRuns) {
  const RunResult r = RunScript("echo start\n"
                                "fly away\n"
                                "\n"
                                "# a comment is no error\n"
                                "wait soon\n"
                                "tap 3\n"
                                "focus sideways\n"
                                "native video=bogus\n"
                                "tap NoSuch/_Node\n"
                                "show please\n"
                                "echo still running\n");
  EXPECT_EQ(r.status, 3) << r.out << r.err;
  for (const std::string& want : {
           std::string("ashgrove: line 2: fly: no such command (help lists them)"),
           std::string("ashgrove: line 5: wait: needs a number of seconds from 0 to 31536000, not \"soon\""),
           std::string("ashgrove: line 6: tap 3: no numbered element: run show first"),
           std::string("ashgrove: line 7: focus: needs lost or gained, not \"sideways\""),
           std::string("ashgrove: line 8: native: "),
           std::string("ashgrove: line 9: tap NoSuch/_Node: no element at \"NoSuch/_Node\" on any canvas"),
           std::string("ashgrove: line 10: show: takes nothing after it"),
       })
    EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
  EXPECT_EQ(CountOf(r.out, "ashgrove: line "), 7u) << r.out;
  EXPECT_NE(r.out.find("still running"), std::string::npos);
  EXPECT_NE(r.err.find("ashgrove: 7 lines of the script could not run (the first: line 2)"), std::string::npos)
      << r.err;
  // The run itself ended as every run does: through the game's own exit.
  EXPECT_NE(r.out.find("ashgrove: quit requested"), std::string::npos);
}

TEST_F(ScriptRun, TheNativeCommandTakesAdSecondsFromZeroToAnHourOnly) {
  const RunResult r = RunScript("native videoSeconds=inf\n"
                                "native videoSeconds=1e20\n"
                                "native interstitialSeconds=3601\n"
                                "native videoSeconds=nan,video=reward\n"
                                "native videoSeconds=3600,interstitialSeconds=0.5\n"
                                "native videoSeconds=0\n");
  EXPECT_EQ(r.status, 3) << r.out << r.err;
  const std::string range = " (seconds from 0 to 3600)";
  for (const std::string& want : {
           "ashgrove: line 1: native: bad value for native script key videoSeconds: inf" + range,
           "ashgrove: line 2: native: bad value for native script key videoSeconds: 1e20" + range,
           "ashgrove: line 3: native: bad value for native script key interstitialSeconds: 3601" + range,
           "ashgrove: line 4: native: bad value for native script key videoSeconds: nan" + range,
       })
    EXPECT_NE(r.out.find(want + "\n"), std::string::npos) << want << "\n" << r.out;
  EXPECT_EQ(CountOf(r.out, "ashgrove: line "), 4u) << r.out;
}

TEST_F(ScriptRun, TheStoreIsListedDecipheredSortedOneEntryALine) {
  const RunResult r = RunScript("wait 1\necho STORE\nstore\necho /STORE\n");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> lines = Between(r.out, "STORE", "/STORE");
  ASSERT_GT(lines.size(), 5u) << r.out;
  std::vector<std::string> keys;
  for (const std::string& l : lines) {
    const std::size_t tab = l.find('\t');
    ASSERT_NE(tab, std::string::npos) << l;
    keys.push_back(l.substr(0, tab));
  }
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  // Stored enciphered, shown in clear.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CurrentChapterID\tchapter:1"), lines.end()) << r.out;
}

TEST_F(ScriptRun, AScriptThatCannotBeReadIsAUsageErrorBeforeTheDiskIsTouched) {
  const char* argv[] = {"ashgrove", "--script", "/nonexistent/script.txt", "--data", "/nonexistent/data"};
  frontend::RunIo io;
  char* outBuf = nullptr;
  char* errBuf = nullptr;
  std::size_t outLen = 0, errLen = 0;
  io.out = open_memstream(&outBuf, &outLen);
  io.err = open_memstream(&errBuf, &errLen);
  const int status = frontend::RunAshgrove(5, argv, io);
  std::fclose(io.out);
  std::fclose(io.err);
  const std::string err(errBuf, errLen);
  std::free(outBuf);
  std::free(errBuf);
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("ashgrove: cannot read the script /nonexistent/script.txt: "), std::string::npos) << err;
  EXPECT_FALSE(fs::exists("/nonexistent/data"));

  const char* both[] = {"ashgrove", "--script", "-", "--seconds", "1"};
  io = {};
  io.out = open_memstream(&outBuf, &outLen);
  io.err = open_memstream(&errBuf, &errLen);
  EXPECT_EQ(frontend::RunAshgrove(5, both, io), 2);
  std::fclose(io.out);
  std::fclose(io.err);
  std::free(outBuf);
  std::free(errBuf);
}

}  // namespace

TEST_F(ScriptRun, WorldTellsTheDevicesTheStudentsByStateTheQueueAndTheVendingMachine) {
  const RunResult r = RunScript("wait 30\necho WORLD\nworld\necho /WORLD\ntapworld 1\nwait 1\n");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> world = Between(r.out, "WORLD", "/WORLD");
  ASSERT_FALSE(world.empty()) << r.out;
  auto has = [&](const std::string& line) { return std::find(world.begin(), world.end(), line) != world.end(); };
  auto starting = [&](const std::string& head) {
    return std::find_if(world.begin(), world.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  // The first device is taken at once; the others of a fresh club are not bought yet.
  auto device = starting("device 1: level 1, busy");
  EXPECT_NE(device, world.end()) << r.out;
  EXPECT_EQ(starting("device 2:"), world.end()) << r.out;
  auto students = starting("students ");
  ASSERT_NE(students, world.end()) << r.out;
  EXPECT_NE(students->find("Queue "), std::string::npos) << *students;
  // Queue n/m reads as the queue label in the scene does.
  auto queue = starting("queue ");
  ASSERT_NE(queue, world.end()) << r.out;
  EXPECT_TRUE(has("  QueueNumber: " + queue->substr(6))) << r.out;
  // Devices, then students, then the queue, then the machine: the order they were registered in.
  auto vending = starting("vending machine: ");
  ASSERT_NE(vending, world.end()) << r.out;
  EXPECT_TRUE(device < students && students < queue && queue < vending) << r.out;
  EXPECT_EQ(*vending, "vending machine: not built") << r.out;
  // The tutorial's overlay stands over the whole club: the floor cannot be tapped yet.
  EXPECT_TRUE(has("  [1] floor (under the UI)")) << r.out;
  EXPECT_NE(r.out.find("tapworld 1: nothing tapped: the UI covers all of world target 1"), std::string::npos)
      << r.out;
}
