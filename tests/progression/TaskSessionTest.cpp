// Whole scripted sessions from a fresh store: the task bar follows the chain as the
// player upgrades, the achievement window opens from the main screen, the upgrades badge follows the coins.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "support/ScriptSession.h"

namespace {

namespace fs = std::filesystem;
using support::Between;

const std::string kPrice = "Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/PriceLevelUp/Btn";
const std::string kClaim = "Down/_UITask/Down/_Btn_GetReward";
const std::string kCup = "Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_Achievement";
// The badge as the screen listing prints it, not a node path like the constants above.
const std::string kBadge = "(red dot) _Img_Red_OtherLevelUpPop";

// True when a line equals the text apart from leading blanks. For "  window UITask" the
// 13-character text must start at offset 2, and the first non-blank is also at 2. The size test
// comes first because the subtraction is unsigned and would wrap on a shorter line.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.size() >= line.size() && l.compare(l.size() - line.size(), line.size(), line) == 0 &&
           l.find_first_not_of(' ') == l.size() - line.size();
  });
}

// A numbered element with that label ("  [11] Claim (disabled)").
bool HasButton(const std::vector<std::string>& lines, const std::string& label) {
  // Everything after the first "] " must equal the label, so "Claim" does not match "Claim
  // (disabled)". That is how the tests tell an enabled button from a disabled one.
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    const std::size_t at = l.find("] ");
    return l.find('[') != std::string::npos && at != std::string::npos && l.substr(at + 2) == label;
  });
}

// Wraps a screen listing in a pair of echoed markers, so Between can later cut out that moment
// from the whole output.
std::string Section(const std::string& name) { return "echo " + name + "\nshow\necho /" + name + "\n"; }

class TaskSession : public support::SessionTest {
 protected:
  // Every run uses the same data directory within a test, so a second call continues from what the
  // first one stored.
  support::ScriptResult Run(const std::string& script) { return support::RunScriptSession(script, Data()); }
};

TEST_F(TaskSession, TheBarFollowsTheChainThroughUpgradesAndAClaimThatOutlivesTheRun) {
  // The price starts at level 1. Two presses bring it to 3, and a long wait before each of the
  // next two lets cash build up for levels 4 and 5. The claim then moves the bar to the Speed
  // task.
  const auto r = Run(support::TutorialWalkthrough() + Section("START") +
                     "tap " + kPrice + "\ntap " + kPrice + "\n" + Section("SPENT") +
                     "wait 900\ntap " + kPrice + "\nwait 900\ntap " + kPrice + "\nwait 0.5\n" + Section("MET") +
                     "tap " + kClaim + "\nwait 0.5\n" + Section("CLAIMED") +
                     "tap " + kCup + "\nwait 0.5\n" + Section("CUP") +
                     "echo STORE\nstore\necho /STORE\n");
  // A failed script stops the test here, since the sections below would be missing. The full
  // output is attached to show which step went wrong.
  ASSERT_EQ(r.status, 0) << r.out << r.err;

  const auto start = Between(r.out, "START", "/START");
  EXPECT_TRUE(Has(start, "window UITask")) << r.out;
  EXPECT_TRUE(Has(start, "Upgrade  Price  to level (1/5).")) << r.out;
  EXPECT_TRUE(HasButton(start, "Claim (disabled)")) << r.out;
  EXPECT_TRUE(Has(start, kBadge)) << r.out;  // the cash the tutorial leaves buys a secondary upgrade

  // Spending it puts the badge out with the coin change.
  const auto spent = Between(r.out, "SPENT", "/SPENT");
  EXPECT_TRUE(Has(spent, "Upgrade  Price  to level (3/5).")) << r.out;
  EXPECT_FALSE(Has(spent, kBadge)) << r.out;

  const auto met = Between(r.out, "MET", "/MET");
  EXPECT_TRUE(Has(met, "Upgrade  Price  to level (5/5).")) << r.out;
  EXPECT_TRUE(HasButton(met, "Claim")) << r.out;
  EXPECT_NE(r.out.find("tap " + kClaim + ": reached"), std::string::npos) << r.out;

  const auto claimed = Between(r.out, "CLAIMED", "/CLAIMED");
  EXPECT_TRUE(Has(claimed, "Upgrade  Speed  to level (1/5).")) << r.out;
  EXPECT_TRUE(HasButton(claimed, "Claim (disabled)")) << r.out;

  const auto cup = Between(r.out, "CUP", "/CUP");
  EXPECT_TRUE(Has(cup, "window UIAchievement")) << r.out;
  EXPECT_TRUE(Has(cup, "Spin  Lucky Wheel 1 times.")) << r.out;
  // Counts rows by a part of the line, because the element number before the bracket varies.
  EXPECT_EQ(std::count_if(cup.begin(), cup.end(),
                          [](const std::string& l) { return l.find("] COMPLETE (disabled)") != std::string::npos; }),
            6)
      << r.out;

  const auto store = Between(r.out, "STORE", "/STORE");
  // The store listing separates key and value with a tab. The index is already 2, while the event
  // checked below carries task 1, the one that was claimed.
  EXPECT_TRUE(Has(store, "CurTaskProgressIndexchapter:1\t2")) << r.out;
  EXPECT_TRUE(Has(store, "IsCompleteAllGuide\tTrue")) << r.out;
  // If the marker is absent, find returns npos and substr throws, so a missing event log also
  // fails the test.
  const std::string events = r.out.substr(r.out.find("GFJsonName"));
  EXPECT_NE(events.find("\"action\":\"task\""), std::string::npos);
  EXPECT_NE(events.find("\"v2\":\"task:1\",\"v3\":\"chapter:1\""), std::string::npos);

  // The next run picks the chain up where the claim left it.
  const auto again = Run("wait 3\n" + Section("AGAIN"));
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_TRUE(Has(Between(again.out, "AGAIN", "/AGAIN"), "Upgrade  Speed  to level (1/5).")) << again.out;
}

}  // namespace
