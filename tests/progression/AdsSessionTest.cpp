#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "support/ScriptSession.h"

namespace {

std::map<std::string, std::string> StoreAfter(const std::string& out) { return support::StoreBetween(out, "== store"); }

namespace fs = std::filesystem;
using support::Between;
using support::Lines;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Get(const std::map<std::string, std::string>& kv, const std::string& key) {
  auto it = kv.find(key);
  return it == kv.end() ? "<none>" : it->second;
}

constexpr const char* kOpenWheel = "tap Down/_UIGame/_Tsfm_Top/Container/_GO_TopContainerLeft/_Btn_TopLeftBtn\nwait 1\n";
constexpr const char* kSpin = "tap Centre/_UITurntable/_Tsfm_Window/Down/_Btn_WatchAds\nwait 4\n";
// After a long absence the offline earnings come first.
constexpr const char* kCollectOffline = "tap Centre/_UIOfflineEarningsPopWindow/_Tsfm_Window/_Btn_CommonGetCoin\nwait 1\n";
constexpr const char* kClaim = "tap Centre/_UITurntable/_Tsfm_Window/Down/DownBg/_Tsfm_DownType_Get/_Btn_GetGiftBag\nwait 1\n";

std::string Repeat(const char* step, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += step;
  return s;
}

class AdsSession : public support::SessionTest {
 protected:
  support::ScriptResult Run(const std::string& script, const std::string& clock) {
    support::ScriptResult r = support::RunScriptSession(script, Data(), {}, clock);
    EXPECT_EQ(r.status, 0) << r.err;
    return r;
  }
};

// Five paid spins fill the gift bag's row, a cancelled video spins nothing, the
// gift pays once, and its one-day wait survives restarts and ends only once.
TEST_F(AdsSession, TheWheelCountsPaidSpinsAndTheGiftWaitsADayAcrossRestarts) {
  const std::string first = std::string("wait 3\n") + kOpenWheel + Repeat(kSpin, 5) +
                            "echo == five\nstore\necho == end\n"
                            "native video=cancel\n" + kSpin +
                            "echo == cancelled\nstore\necho == end\n"
                            "echo == row\nshow\necho == end\n" + kClaim +
                            "echo == claimed\nshow\necho == end\necho == store\nstore\n";
  // A new player first, in a run of its own: the tutorial's end starts the slots.
  Run(support::TutorialWalkthrough(), "2026-04-01 08:58:00+02:00");
  const auto a = Run(first, "2026-04-01 09:00:00+02:00");
  const auto five = support::StoreBetween(a.out, "== five", "== end");
  EXPECT_EQ(Get(five, "TurntableTotalNumber"), "5") << a.out;
  EXPECT_EQ(Get(five, "AdsItemActiveDateGiftBagWatchNumber"), "5");
  const auto cancelled = support::StoreBetween(a.out, "== cancelled", "== end");
  EXPECT_EQ(Get(cancelled, "TurntableTotalNumber"), "5");
  EXPECT_EQ(Get(cancelled, "TokenData"), Get(five, "TokenData"));
  EXPECT_EQ(Get(cancelled, "tokenPoolValue"), Get(five, "tokenPoolValue"));
  EXPECT_TRUE(Has(Between(a.out, "== row", "== end"), "  [3] Claim")) << a.out;
  const auto claimed = Between(a.out, "== claimed", "== end");
  EXPECT_TRUE(Has(claimed, "  Claim diamonds again tomorrow.")) << a.out;
  EXPECT_TRUE(Has(claimed, "  23h 59m")) << a.out;
  const auto afterA = StoreAfter(a.out);
  EXPECT_EQ(std::stol(Get(afterA, "TokenData")), std::stol(Get(five, "TokenData")) + 50);
  EXPECT_EQ(Get(afterA, "GetLocalDataKey_GetReward_WatchNumber"), "True");

  // Half an hour later, past the offline pay-out: still waiting, and the half hour of double income
  // banked at 09:00:07 has 6 s left when the wheel shows at 09:30:01; a spin counts on top.
  const auto b = Run(std::string("wait 3\n") + kCollectOffline + kOpenWheel + "echo == wait\nshow\necho == end\n" + kSpin +
                         "echo == store\nstore\n",
                     "2026-04-01 09:29:56+02:00");
  const auto waiting = Between(b.out, "== wait", "== end");
  EXPECT_TRUE(Has(waiting, "  23h 30m")) << b.out;
  EXPECT_TRUE(Has(waiting, "  6s")) << b.out;
  const auto afterB = StoreAfter(b.out);
  EXPECT_EQ(Get(afterB, "AdsItemActiveDateGiftBagWatchNumber"), "6");

  // The next day the wait is over: the count starts again, and one spin counts one.
  const auto c = Run(std::string("wait 3\n") + kCollectOffline + kOpenWheel + kSpin + "echo == store\nstore\n",
                     "2026-04-02 10:00:00+02:00");
  const auto afterC = StoreAfter(c.out);
  EXPECT_EQ(Get(afterC, "AdsItemActiveDateGiftBagWatchNumber"), "1") << c.out;
  EXPECT_EQ(Get(afterC, "GetLocalDataKey_GetReward_WatchNumber"), "False");
  EXPECT_EQ(Get(afterC, "AdsItemActiveDateGiftBagGetLocalDataKey_WatchMaxNumber_Date"), "<none>");

  // A later start keeps the spins counted since.
  const auto d = Run("wait 3\necho == store\nstore\n", "2026-04-03 10:00:00+02:00");
  EXPECT_EQ(Get(StoreAfter(d.out), "AdsItemActiveDateGiftBagWatchNumber"), "1") << d.out;
}

}  // namespace
