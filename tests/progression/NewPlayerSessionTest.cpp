// A new player's sessions through the whole program, as typed at the terminal:
// the tutorial from a fresh store, upgrades, a level-up and a return hours later.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "foundation/ZuHelper.h"
#include "runtime/Decimal.h"
#include "support/ScriptSession.h"

namespace {

namespace fs = std::filesystem;
using support::Between;
using support::Lines;

// Each path starts at a UI layer, Guide, Down or Centre, and must match the node names exactly,
// because the scripts find their tap targets by it.
const std::string kOverlay = "Guide/_UIGuide/_Btn_OnClick";
const std::string kEquip = "Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/EquipLevelUp/Btn";
const std::string kPrice = "Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/PriceLevelUp/Btn";
const std::string kSpeed = "Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/SpeedLevelUp/Btn";
const std::string kLevelUp = "Down/_UIGame/_Tsfm_Top/Container/Right/_Btn_LevelUp";
const std::string kCollect = "Centre/_UILevelUpPopWindow/_Tsfm_Window/_Btn_CommonGetCoin";
const std::string kCollectVideo = "Centre/_UILevelUpPopWindow/_Tsfm_Window/_Btn_ADsGetCoin";
const std::string kSpeedUpAd = "Down/_UIGame/_Tsfm_Top/_Tsfm_TopRightADs/AdsItem_SpeedUp";
const std::string kWatch = "Centre/_UIAdsTips/_Tsfm_Window/_Btn_BtnWatch";
const std::string kTaskClaim = "Down/_UITask/Down/_Btn_GetReward";
const std::string kWheel = "Down/_UIGame/_Tsfm_Top/Container/_GO_TopContainerLeft/_Btn_TopLeftBtn";
const std::string kSpin = "Centre/_UITurntable/_Tsfm_Window/Down/_Btn_WatchAds";
const std::string kWheelBack = "Centre/_UITurntable/_Tsfm_Window/_Btn_Back";
const std::string kAchievements = "Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_Achievement";
const std::string kSpinAchievement =
    "Centre/_UIAchievement/_Tsfm_Window/Content/_ScrollRect_Content/Viewport/_Tsfm_Items/TurntableNumber/_Btn_GetRewrd";
const std::string kAchievementsBack = "Centre/_UIAchievement/_Tsfm_Window/Top/_Btn_Back";
const std::string kOfflineCollect = "Centre/_UIOfflineEarningsPopWindow/_Tsfm_Window/_Btn_CommonGetCoin";

// The wait after the tap gives windows and tutorial steps time to react before the next command.
// std::to_string writes six decimals, so 0.5 becomes "wait 0.500000".
std::string Tap(const std::string& path, double wait = 0.5) {
  return "tap " + path + "\nwait " + std::to_string(wait) + "\n";
}
// Brackets a command's output between two echoed markers: TASK gives a line TASK, the output, then
// /TASK. The readers cut the session's text at these markers, so names must not repeat within one
// script.
std::string Block(const std::string& name, const std::string& command) {
  return "echo " + name + "\n" + command + "\necho /" + name + "\n";
}

// The tutorial's first four steps: greeting, equipment, floor taps, and the wait for the experience.
const std::string kToStepFive = "wait 3\n" + Tap(kOverlay) + Tap(kEquip) + Tap(kOverlay) + "wait 90\n" + Tap(kLevelUp);

// Each Run is a separate session on the same Data() directory, so a second Run in a test continues
// from what the first one saved.
class NewPlayerSession : public support::SessionTest {
 protected:
  support::ScriptResult Run(const std::string& script) {
    return support::RunScriptSession(script, Data());
  }
  // Returns the saved keys and values printed inside one Block, all as strings. The closing marker
  // has to match the one Block writes.
  static std::map<std::string, std::string> Store(const std::string& out, const std::string& name) {
    return support::StoreBetween(out, name, "/" + name);
  }

  // Compares whole lines, leading spaces included, so a window line must be given without
  // indentation.
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(NewPlayerSession, ForcedStepsTakeOnlyTheirTargetAndQuittingAtTheCollectResumesAtTheLevelUp) {
  // This is the walk to step five with one forbidden tap added: the price button is tapped while
  // the equipment button is the forced target. The store dump right after it shows whether that
  // tap had any effect.
  const support::ScriptResult first = Run("wait 3\n" + Tap(kOverlay) + Tap(kPrice) + Block("FORCED", "store") +
                                          Tap(kEquip) + Tap(kOverlay) + "wait 90\n" + Tap(kLevelUp) +
                                          Block("FIVE", "show") + "quit\n");
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("tap " + kPrice + ": blocked"), std::string::npos) << first.out;
  EXPECT_EQ(Store(first.out, "FORCED")["CurGuideIndex"], "2");
  EXPECT_EQ(Store(first.out, "FORCED")["ChapterAttribute:chapter:1:101"], "1");  // the price was not bought
  const std::vector<std::string> five = Between(first.out, "FIVE", "/FIVE");
  // The size is asserted first because reading past the end of the vector would be undefined.
  ASSERT_GE(five.size(), 3u) << first.out;
  // The guide is listed ahead of the level-up window, which is open at the same time.
  EXPECT_EQ(five[1], "window UIGuide") << first.out;
  EXPECT_TRUE(Has(five, "window UILevelUpPopWindow")) << first.out;

  // The level-up window is not open in a new run: the tutorial goes back to its level-up button.
  const support::ScriptResult second = Run("wait 3\n" + Block("BACK", "show") + Block("STORE", "store") + Tap(kLevelUp) +
                                           Tap(kCollect) + Block("SIX", "store"));
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  const std::vector<std::string> back = Between(second.out, "BACK", "/BACK");
  ASSERT_GE(back.size(), 3u) << second.out;
  EXPECT_EQ(back[1], "window UIGuide") << second.out;
  EXPECT_EQ(back[2], "  Get more EXPs to level up.") << second.out;
  // The new run resumes at step 5 and not at the collect, whose window is gone. Tapping the
  // level-up button and then the collect moves on to step 6 and to level 2.
  EXPECT_EQ(Store(second.out, "STORE")["CurGuideIndex"], "5");
  EXPECT_EQ(Store(second.out, "SIX")["CurGuideIndex"], "6");
  EXPECT_EQ(Store(second.out, "SIX")["ChapterCurLevelchapter:1"], "2");
}

// One long session, because each part builds on the one before: coins from the waits pay for
// upgrades, the price upgrades complete the task, the spin completes the achievement, and the
// offline payout is measured against the balance left by all of it.
TEST_F(NewPlayerSession, TheTutorialToItsEndUpgradesAVideoLevelUpATaskAnAchievementAndOneOfflinePayoutHoursLater) {
  const std::string script = kToStepFive + Tap(kCollect) + Tap(kSpeedUpAd) + Block("SEVEN", "show") + Tap(kWatch) +
                             Block("END", "show") + Tap(kPrice, 0.2) + Tap(kSpeed, 0.2) + "wait 240\n" +
                             Tap(kLevelUp) + "native video=reward\n" + Tap(kCollectVideo, 1) +
                             // Price to level 5 meets the first task; a spin of the wheel meets an achievement.
                             "wait 900\n" + Tap(kPrice, 0.2) + Tap(kPrice, 0.2) + Tap(kPrice, 0.2) + Tap(kPrice, 0.2) +
                             Block("TASK", "store") + Tap(kTaskClaim, 1) + Tap(kWheel, 1) + Tap(kSpin, 4) +
                             Tap(kWheelBack, 1) + Tap(kAchievements, 1) + Block("CUP", "store") +
                             Tap(kSpinAchievement, 2) + Tap(kAchievementsBack, 1) + Block("BEFORE", "store") + "away 10800\nwait 0.5\n" + Block("AWAY", "show") +
                             Tap(kOfflineCollect) + Block("PAID", "store") + "focus lost\nfocus gained\nwait 0.5\n" + Block("AGAIN", "show") +
                             Block("AFTER", "store");
  const support::ScriptResult r = Run(script);
  ASSERT_EQ(r.status, 0) << r.out << r.err;

  const std::vector<std::string> seven = Between(r.out, "SEVEN", "/SEVEN");
  ASSERT_GE(seven.size(), 4u) << r.out;
  // The forced step shows its overlay together with the boost's window; the tap on kWatch then
  // ends the tutorial.
  EXPECT_EQ(seven[1], "window UIGuide") << r.out;
  EXPECT_TRUE(Has(seven, "window UIAdsTips")) << r.out;
  const std::vector<std::string> end = Between(r.out, "END", "/END");
  ASSERT_GE(end.size(), 2u) << r.out;
  EXPECT_EQ(end[1], "window UIGame") << r.out;  // no overlay any more

  // The task pays its coins and the chain moves on; the achievement pays its tokens once.
  std::map<std::string, std::string> task = Store(r.out, "TASK");
  std::map<std::string, std::string> cup = Store(r.out, "CUP");
  std::map<std::string, std::string> before = Store(r.out, "BEFORE");
  // Level 1 at the start, one price upgrade after the tutorial and four after the long wait make
  // 6.
  EXPECT_EQ(task["ChapterAttribute:chapter:1:101"], "6");
  // The key is absent until a task is claimed. count is used because operator[] would insert an
  // empty entry.
  EXPECT_EQ(task.count("CurTaskProgressIndexchapter:1"), 0u);
  EXPECT_EQ(cup["CurTaskProgressIndexchapter:1"], "2");
  EXPECT_EQ(cup["TurntableTotalNumber"], "1");
  // CUP is dumped after the spin and before the claim, so whatever the wheel paid is already in it
  // and the difference is the achievement's 5 tokens.
  EXPECT_EQ(std::stol(before["TokenData"]), std::stol(cup["TokenData"]) + 5);
  EXPECT_NE(r.out.find("tap " + kSpinAchievement + ": reached"), std::string::npos) << r.out;
  EXPECT_EQ(before["IsCompleteAllGuide"], "True");
  // The index stays at the last step after the tutorial completes; IsCompleteAllGuide marks the
  // end.
  EXPECT_EQ(before["CurGuideIndex"], "7");
  // The tutorial's level-up gave level 2 and the video one level 3.
  EXPECT_EQ(before["ChapterCurLevelchapter:1"], "3");
  EXPECT_EQ(before["ChapterAttribute:chapter:1:101"], "6");
  EXPECT_EQ(before["ChapterAttribute:chapter:1:102"], "2");
  EXPECT_EQ(before["ChapterAttribute:chapter:1:103"], "2");
  EXPECT_EQ(before["WatchAdsTotalNumber"], "2");  // the level-up's and the wheel's videos; the tutorial's boost was free

  // Three hours away: the window of group A offers the plain amount, which the collect pays once.
  const std::vector<std::string> away = Between(r.out, "AWAY", "/AWAY");
  ASSERT_GE(away.size(), 2u) << r.out;
  EXPECT_EQ(away[1], "window UIOfflineEarningsPopWindow") << r.out;
  std::string offered;
  // Finds the plain collect's caption. The prefix is 8 characters long, so substr(8) leaves the
  // bare amount: "  [3] + 900" yields "900".
  for (const std::string& line : away)
    if (line.rfind("  [3] + ", 0) == 0) offered = line.substr(8);
  ASSERT_FALSE(offered.empty()) << r.out;
  std::map<std::string, std::string> after = Store(r.out, "AFTER");
  // The payment is the balance in PAID less the balance in BEFORE. It is compared in short form,
  // because the window shows only the shortened amount.
  runtime::Decimal b, a, paid;
  ASSERT_TRUE(runtime::Decimal::TryParse(before["ChapterCurCoinValuechapter:1"], b));
  ASSERT_TRUE(runtime::Decimal::TryParse(Store(r.out, "PAID")["ChapterCurCoinValuechapter:1"], a));
  ASSERT_EQ(runtime::Decimal::Subtract(a, b, paid), runtime::DecimalStatus::Ok);
  EXPECT_EQ(ZuHelper::TryStringToString(paid.ToString()), offered);
  // Focus is lost and regained with no time away, so the main screen must still come first, with
  // no offline window over it.
  const std::vector<std::string> again = Between(r.out, "AGAIN", "/AGAIN");
  ASSERT_GE(again.size(), 2u) << r.out;
  EXPECT_EQ(again[1], "window UIGame") << r.out;  // a return at once pays nothing more
  EXPECT_EQ(after["ChapterCurLevelchapter:1"], "3");
}

}  // namespace
