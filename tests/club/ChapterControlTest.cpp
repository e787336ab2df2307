/*
 * Follows one chapter's progress: coins, experience, level-ups, rewards and the unlocking of
 * chapters and attributes. A test acts on a ChapterControl and compares what its getters return,
 * what is stored under keys that carry the chapter id, and which events an EventLog caught, in
 * order. Amounts are decimal strings, so their scale counts in the comparisons. Values placed with
 * Store() are followed by Restart() before they are read, and c() looks the chapter up at each
 * call, so it serves on both sides of a restart.
 */
#include <gtest/gtest.h>

#include "ClubFixture.h"
#include "club/ChapterControl.h"
#include "device/NativeLibrary.h"
#include "foundation/CallRecord.h"
#include "platform/QPUtils.h"
#include "ui/UIManager.h"

using namespace club_testing;
using testing_support::CallIndex;
using testing_support::Calls;

namespace {

class Chapter1 : public ClubTest {
 protected:
  ChapterControl* c() { return chapter("chapter:1"); }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  // The handler keeps a reference to the log, so the vector must outlive it. That matters for
  // video level-ups, whose answer arrives while later frames run.
  runtime::Handler Probe(std::vector<std::string>& log) {
    return runtime::Handler::Lambda([&log](const runtime::Box& b) { log.push_back(b.ToString()); });
  }
};

TEST_F(Chapter1, AFreshInstallOpensOnlyChapterOne) {
  EXPECT_EQ(c()->GetCoin(), "0");
  EXPECT_EQ(c()->GetExp(), "0");
  EXPECT_EQ(c()->GetLevel(), 1);
  EXPECT_TRUE(c()->isUnlock);
  EXPECT_EQ(Stored("ChapterUnlock;chapter:1"), "true");
  for (const char* id : {"chapter:2", "chapter:3"}) {
    EXPECT_FALSE(chapter(id)->isUnlock);
    // A locked chapter leaves no key behind. Chapter 1 is stored as "true" here, while a chapter
    // opened by entering it is stored as "True", so a comparison of the stored text has to mind
    // the case.
    EXPECT_EQ(Stored(std::string("ChapterUnlock;") + id), "<none>");
  }
  EXPECT_EQ(c()->chapterIndex, "1");
  EXPECT_EQ(c()->GetLevelMax(), 48);
  EXPECT_EQ(chapter("chapter:2")->GetLevelMax(), 72);
  // Construction stores nothing of its own balances.
  EXPECT_EQ(Stored("ChapterCurCoinValuechapter:1"), "<none>");
  EXPECT_EQ(Stored("ChapterCurLevelchapter:1"), "<none>");
}

TEST_F(Chapter1, CoinsKeepTheScaleOfTheirSumsAndNeverGoBelowZero) {
  EventLog events({"FLUSH_DATA_PLAYER_COIN", "Flush_Red_Dot_UI", "FLUSH_CHAPTER_MANAGER_UI"});
  c()->AddCoin(std::string("1000"));
  c()->AddCoin(std::string("11.00"));
  // The sum takes the larger number of decimals: 1000 + 11.00 gives 1011.00, minus 911 gives
  // 100.00, plus 0.5 gives 100.50. Taking 250 from that would be negative, so the balance becomes
  // a plain "0" and loses its decimals.
  EXPECT_EQ(c()->GetCoin(), "1011.00");
  EXPECT_EQ(Stored("ChapterCurCoinValuechapter:1"), "1011.00");
  c()->MinusCoin(std::string("911"));
  EXPECT_EQ(c()->GetCoin(), "100.00");
  c()->AddCoin(std::string("0.5"));
  EXPECT_EQ(c()->GetCoin(), "100.50");
  c()->MinusCoin(std::string("250"));
  EXPECT_EQ(c()->GetCoin(), "0");
  EXPECT_EQ(Stored("ChapterCurCoinValuechapter:1"), "0");
  EXPECT_EQ(events.lines,
            (std::vector<std::string>{
                "FLUSH_DATA_PLAYER_COIN:1000", "Flush_Red_Dot_UI:ChapterItemLevelUp", "FLUSH_CHAPTER_MANAGER_UI:",
                "FLUSH_DATA_PLAYER_COIN:1011.00", "Flush_Red_Dot_UI:ChapterItemLevelUp", "FLUSH_CHAPTER_MANAGER_UI:",
                "FLUSH_DATA_PLAYER_COIN:100.00", "Flush_Red_Dot_UI:ChapterItemLevelUp",  // a subtraction: no manager refresh
                "FLUSH_DATA_PLAYER_COIN:100.50", "Flush_Red_Dot_UI:ChapterItemLevelUp", "FLUSH_CHAPTER_MANAGER_UI:",
                "FLUSH_DATA_PLAYER_COIN:0", "Flush_Red_Dot_UI:ChapterItemLevelUp"}));
}

TEST_F(Chapter1, UnreadableCoinAmountsChangeNothing) {
  c()->AddCoin(std::string("40"));
  EventLog events({"FLUSH_DATA_PLAYER_COIN"});
  struct Case {
    std::optional<std::string> value;
    const char* addLog;
    const char* minusLog;
  };
  for (const Case& k : {Case{std::nullopt, "字符转化大数字失败！", "字符null！"},
                        Case{std::string(), "字符转化大数字失败！", "字符null！"},
                        Case{std::string("4O"), "字符转化大数字失败！<4O>", "<4O>字符转化大数字失败！"}}) {
    // The capture is emptied for each case because the missing and the empty amount share their
    // messages; otherwise the second case could pass on the lines of the first. The third amount
    // ends in the letter O, not a zero.
    engine::Log::ClearCapture();
    c()->AddCoin(k.value);
    c()->MinusCoin(k.value);
    EXPECT_TRUE(Logged(k.addLog)) << k.addLog;
    EXPECT_TRUE(Logged(k.minusLog)) << k.minusLog;
  }
  EXPECT_EQ(c()->GetCoin(), "40");
  EXPECT_TRUE(events.lines.empty());

  // A damaged stored balance is refused rather than overwritten.
  Store("ChapterCurCoinValuechapter:1", "forty");
  Restart();
  // After the restart the balance comes from the damaged text. The amount 1 is readable, but the
  // old balance is not, so the addition stops before it stores anything and the text survives for
  // inspection.
  c()->AddCoin(std::string("1"));
  EXPECT_TRUE(Logged("字符转化大数字失败！<forty>"));
  EXPECT_EQ(Stored("ChapterCurCoinValuechapter:1"), "forty");
}

TEST_F(Chapter1, ExperienceBoostDoublesTheAddedAmountOnly) {
  EventLog events({"FLUSH_DATA_PLAYER_EXP", "FLUSH_DATA_PLAYER_LEVEL", "Active_Guide", "Flush_UI_Ads_Double_Exp"});
  c()->AddExp(std::string("5"));
  c()->OnActiveAds_DoubleExp(true);
  // The boost applies to this call's amount: 5 + 10 x 2 = 25. Doubling the running total instead
  // would give 30.
  c()->AddExp(std::string("10"));
  EXPECT_EQ(c()->GetExp(), "25");
  EXPECT_EQ(Stored("ChapterCurExpValuechapter:1"), "25");
  c()->OnActiveAds_DoubleExp(false);
  // Need 10 at level 1: 5 shows a half bar, 25 makes a level-up possible.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"FLUSH_DATA_PLAYER_EXP:0.5", "Flush_UI_Ads_Double_Exp:True",
                                                    "FLUSH_DATA_PLAYER_LEVEL:1", "Active_Guide:",
                                                    "Flush_UI_Ads_Double_Exp:False"}));
  // Adding 0 raises the events again.
  events.lines.clear();
  c()->AddExp(std::string("0"));
  // The balance of 25 still covers the need of 10, so even an addition of nothing reports that a
  // level-up is possible. Listeners must therefore accept the same news more than once.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"FLUSH_DATA_PLAYER_LEVEL:1", "Active_Guide:"}));
}

TEST_F(Chapter1, AtTheTopLevelExperienceIsNotGathered) {
  Store("ChapterCurLevelchapter:1", "48");
  Restart();
  EventLog events({"FLUSH_DATA_PLAYER_EXP", "FLUSH_DATA_PLAYER_LEVEL"});
  c()->AddExp(std::string("100"));
  EXPECT_EQ(c()->GetExp(), "0");
  // The missing key shows that the top level is tested before any write. Storing an unchanged "0"
  // would leave the getter's answer the same but fail here.
  EXPECT_EQ(Stored("ChapterCurExpValuechapter:1"), "<none>");
  EXPECT_TRUE(events.lines.empty());
  EXPECT_EQ(c()->GetNextUpgradeNeedValue(), "0");
  EXPECT_TRUE(c()->IsCanLevelUp());  // the need reads "0": callers test the top level first
}

TEST_F(Chapter1, FillAmountIsTheFloatQuotient) {
  struct Case {
    int level;
    const char* exp;
    const char* fill;
  };
  // Needs: 10 for level 2, 90 for level 4; none at the top level.
  for (const Case& k : {Case{1, "0", "0"}, Case{1, "10", "1"}, Case{1, "12", "1"}, Case{3, "30", "0.3333333"},
                        Case{3, "1", "0.01111111"}, Case{48, "5", "0"}, Case{1, "x", "0"}}) {
    c()->curLevel = k.level;
    c()->curExp = k.exp;
    // 12 of 10 is capped at 1, and 30 of 90 gives 0.3333333, the digits of a float rather than a
    // decimal. At level 48 there is no need to divide by, and "x" is no number, so both give an
    // empty bar.
    EXPECT_EQ(c()->GetExpFillAmount(), k.fill) << k.level << " " << k.exp;
  }
}

TEST_F(Chapter1, LevelUpPaysAtTheOldLevelAndLosesTheSurplus) {
  c()->AddExp(std::string("15"));  // need 10
  EventLog events({"FLUSH_DATA_PLAYER_COIN", "FLUSH_DATA_PLAYER_EXP", "FLUSH_DATA_PLAYER_LEVEL", "Refresh_Task_UI",
                   "Active_Guide"});
  std::vector<std::string> answers;
  c()->Upgrade(false, Probe(answers));
  EXPECT_EQ(answers, (std::vector<std::string>{"True"}));
  EXPECT_EQ(c()->GetLevel(), 2);
  EXPECT_EQ(c()->GetExp(), "0");
  EXPECT_EQ(c()->GetCoin(), "500");  // 500 x 1 at level 1
  EXPECT_EQ(Stored("ChapterCurLevelchapter:1"), "2");
  EXPECT_EQ(Stored("ChapterCurExpValuechapter:1"), "0");
  // The order of events mirrors the order of work: reward, experience, level. Paying after the
  // level had risen would use level 2 and give 1500 instead of 500. Of the 15 experience, the 5
  // above the need are dropped, not carried over.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"FLUSH_DATA_PLAYER_COIN:500", "FLUSH_DATA_PLAYER_EXP:0",
                                                    "FLUSH_DATA_PLAYER_LEVEL:2", "Refresh_Task_UI:", "Active_Guide:"}));
  ASSERT_EQ(Tracked("levelUp").size(), 1u);
  // The last tracked argument tells the kinds of level-up apart: 1 for a plain one, 2 when a video
  // is asked for, 3 once that video has paid out.
  EXPECT_NE(Tracked("levelUp")[0].find(",1)"), std::string::npos);
  EXPECT_EQ(c()->GetNextUpgradeNeedValue(), "40");

  Restart();
  EXPECT_EQ(c()->GetLevel(), 2);
  EXPECT_EQ(c()->GetExp(), "0");
  EXPECT_EQ(c()->GetCoin(), "500");
  EXPECT_EQ(c()->GetNextUpgradeNeedValue(), "40");
}

TEST_F(Chapter1, RewardGrowsWithTheLevelAndTriplesAfterAVideo) {
  // Divided by the base of 500 these are 1, 3, 5, 8, 11, 15, 19 and 24, so the step between levels
  // grows by one after every second level. Level 4 tripled is 3 x 4000 = 12000, which happens to
  // equal the plain reward of level 8.
  const char* plain[] = {"500", "1500", "2500", "4000", "5500", "7500", "9500", "12000"};
  for (int level = 1; level <= 8; ++level) {
    c()->curLevel = level;
    EXPECT_EQ(c()->GetUpgradeRewardValue(1), plain[level - 1]) << level;
  }
  c()->curLevel = 4;
  EXPECT_EQ(c()->GetUpgradeRewardValue(3), "12000");
  // Chapter 2's base is its own row.
  chapter("chapter:2")->curLevel = 2;
  EXPECT_EQ(chapter("chapter:2")->GetUpgradeRewardValue(1), "3000");
}

TEST_F(Chapter1, AnAdLevelUpPaysThreefoldOnlyAfterACompletedVideo) {
  eng().SetReachability(engine::Reachability::ViaLocalAreaNetwork);
  // With the network reachable and frames run, the balance includes 1000 starting coins. The
  // offline level-up test above begins at 0, which is why its total is the bare reward.
  RunFrames(1);
  c()->AddExp(std::string("10"));
  std::vector<std::string> answers;

  lib().videoScript = device::VideoScript::CloseWithoutReward;
  c()->Upgrade(true, Probe(answers));
  RunFrames(3);
  // A video closed early brings no answer at all, not a "False". A caller that waits for the
  // handler before it unblocks its window would wait forever in this case.
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(c()->GetLevel(), 1);
  EXPECT_EQ(c()->GetCoin(), "1000");  // only the starting coins of the first start
  ASSERT_EQ(Tracked("levelUp").size(), 1u);
  EXPECT_NE(Tracked("levelUp")[0].find(",2)"), std::string::npos);

  lib().videoScript = device::VideoScript::RewardThenClose;
  c()->Upgrade(true, Probe(answers));
  RunFrames(3);
  EXPECT_EQ(answers, (std::vector<std::string>{"True"}));
  EXPECT_EQ(c()->GetLevel(), 2);
  // The reward is 3 x 500 at the old level 1, so 1000 + 1500 = 2500. The earlier abandoned video
  // left the experience in place, which is why the second try needs no new AddExp.
  EXPECT_EQ(c()->GetCoin(), "2500");  // 1000 to start with, then the threefold reward
  const auto tracked = Tracked("levelUp");
  ASSERT_EQ(tracked.size(), 3u);
  EXPECT_NE(tracked[1].find(",2)"), std::string::npos);
  EXPECT_NE(tracked[2].find(",3)"), std::string::npos);
  EXPECT_EQ(lib().CallsOf(51).back().parameter, "LevelUp");
}

TEST_F(Chapter1, AtTheTopLevelUpgradeAnswersFalseAndDoesNothing) {
  Store("ChapterCurLevelchapter:1", "48");
  Store("ChapterCurExpValuechapter:1", "7");
  Restart();
  eng().SetReachability(engine::Reachability::ViaLocalAreaNetwork);
  std::vector<std::string> answers;
  c()->Upgrade(false, Probe(answers));
  c()->Upgrade(true, Probe(answers));
  RunFrames(3);
  // Here both ways of levelling up do answer, unlike the abandoned video. The refusal comes before
  // the tracking call and before a video is requested, so nobody watches one for nothing.
  EXPECT_EQ(answers, (std::vector<std::string>{"False", "False"}));
  EXPECT_EQ(c()->GetLevel(), 48);
  EXPECT_EQ(c()->GetExp(), "7");
  EXPECT_EQ(c()->GetCoin(), "1000");  // only the starting coins of the first start
  EXPECT_TRUE(Tracked("levelUp").empty());
  EXPECT_TRUE(lib().CallsOf(51).empty());
  EXPECT_EQ(Stored("ChapterCurLevelchapter:1"), "48");
}

TEST_F(Chapter1, DeveloperLevelUpPaysNoRewardAndStopsAtTheTop) {
  EventLog events({"FLUSH_DATA_PLAYER_EXP", "FLUSH_DATA_PLAYER_LEVEL", "Refresh_Task_UI", "Active_Guide"});
  c()->AddCoin(std::string("3"));
  // 4 is below the need of 10, so this shows that the developer path skips the experience test.
  // The 4 is still cleared, as in a normal level-up.
  c()->curExp = "4";
  c()->Debug_UpgradeLevel();
  EXPECT_EQ(c()->GetLevel(), 2);
  EXPECT_EQ(c()->GetExp(), "0");
  EXPECT_EQ(c()->GetCoin(), "3");
  EXPECT_EQ(Stored("ChapterCurLevelchapter:1"), "2");
  // Active_Guide is subscribed but absent from the expected lines: a normal level-up raises it
  // last, this path does not. Dropping it from the subscription would hide that difference.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"FLUSH_DATA_PLAYER_EXP:0", "FLUSH_DATA_PLAYER_LEVEL:2", "Refresh_Task_UI:"}));
  EXPECT_NE(UIManager::inst()->lastOpenParameter.ToString().find("  -->>  2.Lv"), std::string::npos);

  c()->curLevel = 48;
  // Cleared so that the later emptiness check covers just the refused call and not the successful
  // level-up before it.
  Calls().clear();
  c()->Debug_UpgradeLevel();
  EXPECT_EQ(c()->GetLevel(), 48);
  EXPECT_TRUE(Logged("chapter:1 等级已经达到上限！levelMax：48"));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(UIManager::inst()->CurUIType(), UIType::UITip);
  EXPECT_EQ(UIManager::inst()->lastOpenParameter.ToString(), "Level Max!");
}

TEST_F(Chapter1, AnUnreadableStoredLevelReadsAsOne) {
  Store("ChapterCurLevelchapter:1", "two");
  Restart();
  // The failed conversion leaves 0 in the field, and GetLevel() turns that into 1. Code that reads
  // curLevel directly sees a level below the first, so the getter is the one to use.
  EXPECT_EQ(c()->curLevel, 0);
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Warning, "场景数据转换失败！！cacheLevel：two -->> curLevel"));
  EXPECT_EQ(c()->GetLevel(), 1);
}

TEST_F(Chapter1, CompletionRewardIsPaidOnce) {
  EventLog events({"FLUSH_UI_WORD_MAP", "Flush_Red_Dot_UI", "REFRESH_DATA_PLAYER_TOKEN"});
  EXPECT_FALSE(c()->IsGetCompleteReward());
  EXPECT_EQ(c()->GetUnlockChapterRewardValue(), "200");
  c()->GetCompleteReward(runtime::Box());
  EXPECT_EQ(cm()->GetToken(), "200");
  EXPECT_TRUE(c()->IsGetCompleteReward());
  EXPECT_EQ(Stored("GetDataKey_IsGetCompleteRewardchapter:1"), "True");
  EXPECT_EQ(Tracked("getDiamond"), (std::vector<std::string>{"getDiamond(200,5,200,)"}));
  EXPECT_EQ(events.lines, (std::vector<std::string>{"REFRESH_DATA_PLAYER_TOKEN:200", "FLUSH_UI_WORD_MAP:",
                                                    "Flush_Red_Dot_UI:ChapterUnlock"}));
  // The repeat is tried twice, before and after a restart, because the paid mark must hold both in
  // memory and in storage. A mark kept in one of them alone would let the 200 be paid again.
  c()->GetCompleteReward(runtime::Box());
  Restart();
  EXPECT_TRUE(c()->IsGetCompleteReward());
  c()->GetCompleteReward(runtime::Box());
  EXPECT_EQ(cm()->GetToken(), "200");
}

TEST_F(Chapter1, TheNextChapterOpensOnlyWhenThisOneIsFullyBuilt) {
  const auto fresh = c()->GetSteroidsValues();
  // The first figure is the sum of all top attribute levels: 5 x 20 + 3 x 48 = 244. The second is
  // what has been reached, and the chapter counts as fully built when the two are equal.
  EXPECT_EQ(fresh[0], 5 * 20 + 3 * 48);
  EXPECT_FALSE(c()->GetIsCompleteConstruction());
  EXPECT_EQ(chapter("chapter:2")->GetUnlockCondition(), "chapter:1");
  EXPECT_FALSE(chapter("chapter:2")->IsCanUnlock());
  EXPECT_FALSE(c()->IsCanUnlock());  // "null" names no chapter

  // Each attribute is stored at its own maximum, since one level short would keep the two sums
  // apart. Chapter 3 stays closed all the same, as finishing chapter 1 opens just the next one.
  for (const auto& [uid, attribute] : c()->GetAttributeInfoDic())
    Store("ChapterAttribute:chapter:1:" + uid, std::to_string(attribute->GetLevelMax()));
  Restart();
  EXPECT_EQ(c()->GetSteroidsValues()[1], c()->GetSteroidsValues()[0]);
  EXPECT_TRUE(c()->GetIsCompleteConstruction());
  EXPECT_TRUE(chapter("chapter:2")->IsCanUnlock());
  EXPECT_FALSE(chapter("chapter:3")->IsCanUnlock());
}

TEST_F(Chapter1, ALevelUpUnlocksTheAttributesOfTheNewLevel) {
  Store("ChapterCurLevelchapter:1", "4");
  Restart();
  Chapter::AttributeBase* vending = c()->GetAttribute("3");  // opens at level 5
  ASSERT_FALSE(vending->isUnlock);
  // Set to exactly the need, so one Upgrade() moves from level 4 to 5. The pointer taken above
  // stays in use across it, which shows that the level-up changes the existing attribute object.
  c()->curExp = c()->GetNextUpgradeNeedValue();
  c()->Upgrade(false);
  EXPECT_EQ(c()->GetLevel(), 5);
  EXPECT_TRUE(vending->isUnlock);
  EXPECT_NE(Stored("ChapterAttribute:chapter:1:3"), "<none>");
  EXPECT_FALSE(c()->GetAttribute("4")->isUnlock);  // level 10
}

TEST_F(Chapter1, AChapterWithoutATableRowHasNeutralFigures) {
  // Built by hand because the manager's registry follows the chapter table and has no such id. The
  // constructor must cope with the missing row, and the level limit falls back to 1 rather than 0.
  auto lost = std::make_shared<ChapterControl>("chapter:9");
  EXPECT_FALSE(lost->isUnlock);
  EXPECT_EQ(lost->GetLevelMax(), 1);
  EXPECT_EQ(lost->GetNextUpgradeNeedValue(), "0");
  EXPECT_EQ(lost->GetUpgradeRewardValue(3), "0");
  EXPECT_EQ(lost->GetOfflinTimeMax(), 0.0);
  EXPECT_TRUE(Logged("没有找到<chapter:9>配置表"));
  // Unlike the other figures, this one is an empty text and not "0", so a caller has to handle a
  // value that does not parse as a number.
  EXPECT_EQ(lost->GetUnlockChapterRewardValue(), "");
}

TEST_F(Chapter1, DeviceSpeedUpFlagIsAnnounced) {
  EventLog events({"Active_UI_ADS_Use_Device_Speed_Up"});
  c()->OnActiveAds_UseDeviceSpeedUp(true);
  EXPECT_TRUE(c()->isUseDeviceSpeedUp);
  c()->OnActiveAds_UseDeviceSpeedUp(false);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"Active_UI_ADS_Use_Device_Speed_Up:True",
                                                    "Active_UI_ADS_Use_Device_Speed_Up:False"}));
}

}  // namespace
