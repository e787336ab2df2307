// Scripted sessions of the program killed right after each of their commits,
// then started again: whatever moment the kill comes at, the save opens, no
// reward is in it without its record nor a record without its reward, the
// starting coins are paid once, and an offer open at the kill is offered again.
// The kill comes from a preload library around SQLite (no hook in the program).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/ScriptSession.h"

namespace {

namespace fs = std::filesystem;
using Store = std::map<std::string, std::string>;

const std::string kClock = "2026-04-01 09:00:00+02:00";
const std::string kEquip = "Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/EquipLevelUp/Btn";
const std::string kPrice = "Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/PriceLevelUp/Btn";
const std::string kLevelUp = "Down/_UIGame/_Tsfm_Top/Container/Right/_Btn_LevelUp";
const std::string kCollect = "Centre/_UILevelUpPopWindow/_Tsfm_Window/_Btn_CommonGetCoin";
const std::string kTaskClaim = "Down/_UITask/Down/_Btn_GetReward";
const std::string kWheel = "Down/_UIGame/_Tsfm_Top/Container/_GO_TopContainerLeft/_Btn_TopLeftBtn";
const std::string kSpin = "Centre/_UITurntable/_Tsfm_Window/Down/_Btn_WatchAds";
const std::string kWheelBack = "Centre/_UITurntable/_Tsfm_Window/_Btn_Back";
const std::string kOfflineCollect = "Centre/_UIOfflineEarningsPopWindow/_Tsfm_Window/_Btn_CommonGetCoin";
const std::string kDebug = "Centre/_UISettings/_Tsfm_Window/_Img_Bg/_GO_ScrollView_Debug/Viewport/Content/";
const std::string kDialog = "Top/_UICommonPopWindow/_Tsfm_Bg/";
const std::string kCardDraw = "Centre/_UIDrawACard/_Tsfm_Content/_Tsfm_Down/_Btn_DrawCard";
const std::string kCardNext = "Centre/_UIGetCardShow/Panel/_Btn_Bg";

const std::string kCoins = "ChapterCurCoinValuechapter:1";
const std::string kCoinFlag = "isGetInitCoinPrafebDataKey:chapter:1";
const std::string kStamp = "OfflinEarningTimechapter:1";

std::string Tap(const std::string& path, double wait = 0.5) {
  return "tap " + path + "\nwait " + std::to_string(wait) + "\n";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Number(const Store& s, const std::string& key) {
  auto it = s.find(key);
  return it == s.end() ? 0.0 : std::strtod(it->second.c_str(), nullptr);
}

std::string Value(const Store& s, const std::string& key) {
  auto it = s.find(key);
  return it == s.end() ? "<none>" : it->second;
}

double Sum(const Store& s, const std::string& prefix) {
  double total = 0;
  for (const auto& [key, value] : s)
    if (key.rfind(prefix, 0) == 0) total += std::strtod(value.c_str(), nullptr);
  return total;
}

// One run of the program, its output in files beside its save folder.
struct Job {
  std::vector<std::string> args;
  std::string script;  // written to a file and given as --script
  long killAfter = 0;  // 0: run to the end
  fs::path dir;        // holds data/, script.txt, out.txt, err.txt
  int status = -1;     // the exit status; 128 + N when killed by signal N
  std::string out, err;
};

// Runs the jobs, at most eight at a time.
void RunAll(std::vector<Job>& jobs) {
  std::map<pid_t, Job*> running;
  auto reap = [&] {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid <= 0) return;
    Job* job = running[pid];
    running.erase(pid);
    job->status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    job->out = ReadFile(job->dir / "out.txt");
    job->err = ReadFile(job->dir / "err.txt");
  };
  for (Job& job : jobs) {
    while (running.size() >= 8) reap();
    std::ofstream(job.dir / "script.txt") << job.script;
    std::vector<std::string> args = {ASHGROVE_PROGRAM, "--script", (job.dir / "script.txt").string(),
                                     "--data", (job.dir / "data").string()};
    args.insert(args.end(), job.args.begin(), job.args.end());
    const std::string out = (job.dir / "out.txt").string(), err = (job.dir / "err.txt").string();
    const std::string kill = std::to_string(job.killAfter);
    const pid_t pid = fork();
    if (pid == 0) {
      const int in = open("/dev/null", O_RDONLY);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in, 0);
      dup2(o, 1);
      dup2(e, 2);
      setenv("LD_PRELOAD", ASHGROVE_KILL_PRELOAD, 1);
      setenv("ASHGROVE_KILL_AFTER_COMMIT", kill.c_str(), 1);
      setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    running[pid] = &job;
  }
  while (!running.empty()) reap();
}

long Commits(const std::string& err) {
  const auto at = err.rfind("ashgrove-commits ");
  return at == std::string::npos ? -1 : std::atol(err.c_str() + at + 17);
}

// What a session must keep together: checked on each step from the save after
// one kill to the save after the next (the kill one commit later).
struct Step {
  const Store& before;
  const Store& after;
  const Store& first;  // the prepared save the session started from
};
using Rule = std::function<std::string(const Step&)>;

bool Changed(const Step& s, const std::string& key) { return Value(s.before, key) != Value(s.after, key); }

// The record changes in the very step its payment of at least `least` coins arrives.
Rule PaidWith(std::string record, double least) {
  return [record, least](const Step& s) -> std::string {
    // The first coins are no payment.
    const bool paid = s.before.count(kCoins) && Number(s.after, kCoins) - Number(s.before, kCoins) >= least;
    if (paid == Changed(s, record)) return {};
    return record + " went " + Value(s.before, record) + " -> " + Value(s.after, record) + " while the coins went " +
           Value(s.before, kCoins) + " -> " + Value(s.after, kCoins);
  };
}

// Whenever `first` (or a sum of keys by prefix, written "sum:PREFIX") changes, `second` changes in the same step.
Rule With(std::string first, std::string second) {
  return [first, second](const Step& s) -> std::string {
    auto changed = [&](const std::string& k) {
      return k.rfind("sum:", 0) == 0 ? Sum(s.before, k.substr(4)) != Sum(s.after, k.substr(4)) : Changed(s, k);
    };
    if (!changed(first) || changed(second)) return {};
    return first + " changed without " + second + " (" + Value(s.before, second) + ")";
  };
}

// The one is stored exactly when the other is.
Rule BothOrNeither(std::string a, std::string b) {
  return [a, b](const Step& s) -> std::string {
    if (s.after.count(a) == s.after.count(b)) return {};
    return a + " is " + Value(s.after, a) + " and " + b + " is " + Value(s.after, b);
  };
}

// A level-up stores the new level with its experience used up.
Rule LevelWithItsExperience() {
  return [](const Step& s) -> std::string {
    if (!Changed(s, "ChapterCurLevelchapter:1") || Value(s.after, "ChapterCurExpValuechapter:1") == "0") return {};
    return "level " + Value(s.after, "ChapterCurLevelchapter:1") + " stored with the experience " +
           Value(s.after, "ChapterCurExpValuechapter:1");
  };
}

// An offline payment removes its stamp in the same step; a stamp goes without a
// payment only when it earned nothing (the one the session started with, dated later).
Rule OfflinePaidWithItsStamp(double least) {
  return [least](const Step& s) -> std::string {
    const bool paid = Number(s.after, kCoins) - Number(s.before, kCoins) >= least;
    const bool removed = s.before.count(kStamp) && !s.after.count(kStamp);
    if (paid && !removed) return "offline coins paid while the stamp stayed " + Value(s.after, kStamp);
    if (removed && !paid && Value(s.before, kStamp) != Value(s.first, kStamp))
      return "the stamp " + Value(s.before, kStamp) + " went without its payment";
    return {};
  };
}

// The coins drop (a price) in exactly the steps where the record goes up.
Rule BoughtWith(std::string record) {
  return [record](const Step& s) -> std::string {
    // An attribute's first level is stored without a price.
    const bool paid = Number(s.after, kCoins) < Number(s.before, kCoins);
    if (paid == (s.before.count(record) && Changed(s, record))) return {};
    return record + " went " + Value(s.before, record) + " -> " + Value(s.after, record) + " while the coins went " +
           Value(s.before, kCoins) + " -> " + Value(s.after, kCoins);
  };
}

struct Session {
  const char* name;
  const char* base;  // the prepared save folder it starts from ("" for a fresh install)
  std::string script;
  std::vector<Rule> rules;
  bool cardGroup = false;             // an install of the card group, with the developer panel
  std::string restartClock = kClock;  // the device clock when the game is started again
};

// Save folders prepared once: past the tutorial, and further on from there.
struct Base {
  const char* name;
  const char* from;
  std::string script;
  std::vector<std::string> more = {};
};

class KillSession : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/ashgrove-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = new fs::path(pattern);
#if defined(ASHGROVE_SANITIZED_BUILD)
    return;  // the test skips itself: nothing to prepare
#endif
    std::ofstream(*root_ / "debug.json") << R"({"debug": true})";
    const std::vector<Base> bases = {
        {"tutorial", "", support::TutorialWalkthrough()},
        // The first task is the price at level 5, met after a level-up and some play.
        {"task", "tutorial",
         "wait 300\n" + Tap(kLevelUp) + Tap(kCollect) + "wait 900\n" + Tap(kPrice, 0.2) + Tap(kPrice, 0.2) +
             Tap(kPrice, 0.2) + Tap(kPrice, 0.2)},
        // Tokens from the developer panel stand in for days of play, in the card group.
        {"cards", "",
         support::TutorialWalkthrough() + "tap Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_Setting\nwait 0.5\ntap " +
             kDebug + "_Tsfm_Item_AddToken/_Btn_Item_AddToken\nwait 0.3\ntype " + kDialog +
             "_GO_Input/_InputField_Content 800\ntap " + kDialog + "_Btn_Ok\nwait 2\n" +
             Tap("Centre/_UISettings/_Tsfm_Window/_Img_Bg/Top/_Btn_Back"),
         CardOptions()},
    };
    for (const Base& b : bases) {
      std::vector<Job> one(1);
      one[0].dir = *root_ / (std::string("base-") + b.name);
      fs::create_directories(one[0].dir);
      if (*b.from) fs::copy(*root_ / (std::string("base-") + b.from) / "data", one[0].dir / "data",
                            fs::copy_options::recursive);
      one[0].script = b.script;
      one[0].args = {"--clock", kClock, "--seed", "7"};
      one[0].args.insert(one[0].args.end(), b.more.begin(), b.more.end());
      RunAll(one);
      ASSERT_EQ(one[0].status, 0) << b.name << "\n" << one[0].out << one[0].err;
      for (const std::string& line : support::Lines(one[0].out))
        if (line.rfind("tap ", 0) == 0) {
          ASSERT_NE(line.find(": reached "), std::string::npos) << b.name << ": " << line;
        }
    }
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!std::getenv("ASHGROVE_KEEP_KILL_RUNS")) fs::remove_all(*root_, ec);
    delete root_;
  }
  static std::vector<std::string> CardOptions() {
    return {"--settings", (*root_ / "debug.json").string(), "--native", "deviceId=5c2e9a7f1b3d460b"};
  }
  static fs::path* root_;
};

fs::path* KillSession::root_ = nullptr;

std::vector<Session> Sessions() {
  const std::string cardDraw = [] {
    std::string s = "wait 3\n" + Tap("Down/_UIGame/_Tsfm_Down/DownRight/_Btn_DrawACard") + Tap(kCardDraw + "10", 4);
    for (int i = 0; i < 10; ++i) s += Tap(kCardNext, 1);
    return s;
  }();
  return {
      {"a fresh start", "", "wait 3\n", {BothOrNeither(kCoins, kCoinFlag)}},
      {"the tutorial to its end", "", support::TutorialWalkthrough(),
       {BothOrNeither(kCoins, kCoinFlag), BoughtWith("ChapterAttribute:chapter:1:103"),
        PaidWith("ChapterCurLevelchapter:1", 200), LevelWithItsExperience()}},
      {"a level-up collected", "tutorial", "wait 300\n" + Tap(kLevelUp) + Tap(kCollect),
       {PaidWith("ChapterCurLevelchapter:1", 200), LevelWithItsExperience()}},
      {"a task claimed", "task", "wait 3\n" + Tap(kTaskClaim, 1), {PaidWith("CurTaskProgressIndexchapter:1", 200)}},
      {"an upgrade bought", "tutorial", "wait 3\n" + Tap(kPrice) + Tap(kPrice),
       {BoughtWith("ChapterAttribute:chapter:1:101")}},
      {"a card draw", "cards", cardDraw, {With("TokenData", "sum:CardNumber"), With("sum:CardNumber", "TokenData")}, true},
      {"a wheel spin", "tutorial", "wait 3\nnative video=reward\n" + Tap(kWheel, 1) + Tap(kSpin, 4) + Tap(kWheelBack, 1),
       {With("TurntableTotalNumber", "tokenPoolValue"), With("TokenData", "TurntableTotalNumber")}},
      {"an offline collect", "tutorial", "wait 3\naway 10800\nwait 0.5\nshow\n" + Tap(kOfflineCollect),
       {OfflinePaidWithItsStamp(100)}, false, "2026-04-01 12:10:00+02:00"},
  };
}

TEST_P(KillSession, EveryCommitIsAMomentTheGameCanDieAtAndComeBackFrom) {
#if defined(ASHGROVE_SANITIZED_BUILD)
  GTEST_SKIP() << "a run of the sanitized program takes too long for a kill at every commit";
#endif
  const Session session = Sessions()[GetParam()];
  SCOPED_TRACE(session.name);
  const std::vector<std::string> more = session.cardGroup ? CardOptions() : std::vector<std::string>{};
  const fs::path dir = *root_ / ("session-" + std::to_string(GetParam()));
  std::vector<std::string> args = {"--clock", kClock, "--seed", "7"};
  args.insert(args.end(), more.begin(), more.end());
  auto prepare = [&](Job& job, const std::string& name) {
    job.dir = dir / name;
    fs::create_directories(job.dir);
    if (*session.base)
      fs::copy(*root_ / (std::string("base-") + session.base) / "data", job.dir / "data", fs::copy_options::recursive);
  };

  // The whole session, to count its commits.
  std::vector<Job> whole(1);
  prepare(whole[0], "whole");
  whole[0].script = session.script;
  whole[0].args = args;
  RunAll(whole);
  ASSERT_EQ(whole[0].status, 0) << whole[0].out << whole[0].err;
  // Every tap of the session did what it was there for (the reveal of a draw
  // may end before its tenth tap: pieces of one card show together).
  for (const std::string& line : support::Lines(whole[0].out))
    if (line.rfind("tap ", 0) == 0 && line.rfind("tap " + kCardNext, 0) != 0) {
      EXPECT_NE(line.find(": reached "), std::string::npos) << line;
    }
  const long commits = Commits(whole[0].err);
  ASSERT_GT(commits, 0) << whole[0].err;
  // The offer the session met, as the window shows it.
  std::string offered;
  for (const std::string& line : support::Lines(whole[0].out))
    if (line.rfind("  [3] + ", 0) == 0 && offered.empty()) offered = line;

  // Killed after each commit N (0: the prepared save as it was).
  std::vector<Job> killed(static_cast<std::size_t>(commits) + 1);
  for (long n = 1; n <= commits; ++n) {
    Job& job = killed[static_cast<std::size_t>(n)];
    prepare(job, "kill-" + std::to_string(n));
    job.script = session.script;
    job.args = args;
    job.killAfter = n;
  }
  std::vector<Job> toKill(killed.begin() + 1, killed.end());
  RunAll(toKill);
  for (long n = 1; n <= commits; ++n) EXPECT_EQ(toKill[n - 1].status, 128 + SIGKILL) << "kill " << n;

  // Started again: the save as found, then the game a second later.
  std::vector<Job> restarts(static_cast<std::size_t>(commits) + 1);
  for (long n = 0; n <= commits; ++n) {
    Job& job = restarts[static_cast<std::size_t>(n)];
    if (n == 0) {
      prepare(job, "kill-0");
    } else {
      job.dir = toKill[n - 1].dir;
    }
    job.script = "echo FOUND\nstore\necho /FOUND\nwait 1\necho LATER\nstore\nshow\necho /LATER\n";
    job.args = {"--clock", session.restartClock, "--seed", "7"};
    job.args.insert(job.args.end(), more.begin(), more.end());
  }
  RunAll(restarts);

  std::vector<Store> found;
  for (long n = 0; n <= commits; ++n) {
    const Job& job = restarts[static_cast<std::size_t>(n)];
    SCOPED_TRACE("restarted after kill " + std::to_string(n));
    ASSERT_EQ(job.status, 0) << job.out << job.err;
    found.push_back(support::StoreBetween(job.out, "FOUND", "/FOUND"));
    const Store later = support::StoreBetween(job.out, "LATER", "/LATER");
    // The starting coins, once: a fresh install gets 1000, a save that has coins gets none on top.
    if (found.back().count(kCoins)) {
      EXPECT_LT(Number(later, kCoins), Number(found.back(), kCoins) + 1000);
    } else {
      EXPECT_EQ(Value(later, kCoins), "1000");
    }
    // An absence offered at the kill is offered again, counted from the same stamp.
    if (!offered.empty()) {
      const bool open = job.out.find("window UIOfflineEarningsPopWindow") != std::string::npos;
      EXPECT_EQ(open, found.back().count(kStamp) == 1) << job.out;
      // Any stamp of the morning is more than the hour the offer is capped at: the same amount.
      const std::string stamp = Value(found.back(), kStamp);
      if (open && stamp.substr(11, 2) == "09") {
        EXPECT_NE(job.out.find(offered + "\n"), std::string::npos) << offered << "\n" << job.out;
      }
    }
  }
  for (std::size_t n = 1; n < found.size(); ++n)
    for (const Rule& rule : session.rules) {
      const std::string fault = rule(Step{found[n - 1], found[n], found[0]});
      EXPECT_EQ(fault, "") << "from the kill after commit " << n - 1 << " to the one after commit " << n;
    }
  std::error_code ec;
  if (!HasFailure() && !std::getenv("ASHGROVE_KEEP_KILL_RUNS")) fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Sessions, KillSession, ::testing::Range(0, static_cast<int>(Sessions().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name;
                           for (char c : std::string(Sessions()[info.param].name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
