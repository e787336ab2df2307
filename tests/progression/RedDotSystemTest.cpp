// The three red-dot badges: each lights while its condition holds and is switched only by its own kind's events.
#include <gtest/gtest.h>

#include <string>

#include "club/ChapterControl.h"
#include "club/ClubFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "progression/AchievementManager.h"
#include "progression/RedDotSystemComponent.h"
#include "progression/RedDotSystemManager.h"
#include "tables/ConfigRedDotSystem.h"
#include "ui/UIManager.h"

namespace {

using Dot = CommonEnum::RedDotSystemType;
const std::string kMap = "Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_WitchScene/_Img_Red_WitchScene";
const std::string kAchievement = "Down/_UIGame/_Tsfm_Top/_Tsfm_TopLeft/_Btn_Achievement/_Img_Red_Achievement";
const std::string kSecondary =
    "Down/_UIGame/_Tsfm_Down/DownRight/_Tsfm_OtherLevelUpPop/_Btn_OtherLevelUpPop/_Img_Red_OtherLevelUpPop";

// Wraps a badge kind as the event's argument, with both its value and its name.
runtime::Box Kind(Dot d) { return runtime::Box::Enum(d, EnumName(d)); }

class RedDots : public club_testing::ClubTest {
 protected:
  void SetUp() override {
    ClubTest::SetUp();
    // The main screen's own badge images when it has them; plain nodes where it does not yet.
    for (const std::string& path : {kMap, kAchievement, kSecondary}) EnsurePath(path);
    RunFrames(1);
  }
  // Walks the path from the UI root and creates the nodes that are missing, leaving existing ones
  // untouched. A failed ASSERT here leaves only this helper, not the test that called it.
  void EnsurePath(const std::string& path) {
    engine::Node* at = UIManager::inst()->GetTransform();
    ASSERT_NE(at, nullptr);
    // For "a/b" the segments are 0 to 1 and 2 to 3. After the last one find returns npos, min cuts
    // it to the length, and start moves past the end, which stops the loop.
    for (std::size_t start = 0; start <= path.size();) {
      const std::size_t end = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, end - start);
      engine::Node* next = at->Find(name);
      if (!next) {
        next = eng().CreateNode(name, at);
        next->AddComponent<engine::UiRect>();
        next->AddComponent<engine::Image>();
      }
      at = next;
      start = end + 1;
    }
  }
  // Reads the node's own active flag, whatever its parents' state. A missing node records a
  // failure and counts as unlit instead of crashing.
  bool Lit(const std::string& path) {
    engine::Node* n = UIManager::inst()->GetTransform()->Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n && n->activeSelf();
  }
  // Locks attributes 1 to 5 out of reach, except `open` (unlocked) when given.
  void LockSecondaries(const std::string& open = "") {
    for (const char* id : {"1", "2", "3", "4", "5"}) {
      Chapter::AttributeBase* a = chapter()->GetAttribute(id);
      // Compares text, not pointers; the default empty string matches no id, so all five stay
      // locked.
      a->isUnlock = open == id;
      a->unlockNeedLevel = 99;
    }
  }
};

TEST_F(RedDots, EveryBadgeOfTheTableIsBuiltOnItsNode) {
  // The checks below rely on the order of the badges as well as their number.
  const auto badges = RedDotSystemManager::inst()->GetRedDotSystemComponents();
  ASSERT_EQ(badges.size(), 3u);
  EXPECT_EQ(badges[0]->redDotSystemType, Dot::ChapterUnlock);
  EXPECT_EQ(badges[1]->redDotSystemType, Dot::Achievement);
  EXPECT_EQ(badges[2]->redDotSystemType, Dot::ChapterItemLevelUp);
  EXPECT_EQ(badges[2]->node()->name(), "_Img_Red_OtherLevelUpPop");
  // A fresh start: nothing to claim, nothing fully built.
  EXPECT_FALSE(Lit(kMap));
  EXPECT_FALSE(Lit(kAchievement));
}

TEST_F(RedDots, TheSecondaryUpgradesBadgeFollowsTheCoinsForAttributesOneToFiveOnly) {
  LockSecondaries("1");
  // Starts from an empty purse so that the price alone decides.
  chapter()->MinusCoin(chapter()->GetCoin());
  EXPECT_FALSE(Lit(kSecondary));
  Chapter::AttributeBase* first = chapter()->GetAttribute("1");
  const std::string price = first->GetUpgradeNeed().value.value_or("");
  ASSERT_FALSE(price.empty());
  // Exactly the price lights the badge, and one coin less puts it out again.
  chapter()->AddCoin(price);
  EXPECT_TRUE(Lit(kSecondary));
  chapter()->MinusCoin(std::string("1"));
  EXPECT_FALSE(Lit(kSecondary));

  // Riches that buy only attributes 101 to 103 light nothing.
  LockSecondaries();
  chapter()->AddCoin(std::string("100000000000"));
  // Proves that the coins do buy attribute 101, so the dark badge cannot be put down to a lack of
  // money.
  ASSERT_TRUE(chapter()->GetAttribute("101")->GetCanUpgrade(chapter()->GetCoin()));
  EXPECT_FALSE(Lit(kSecondary));

  // A locked one the chapter's level allows to unlock lights it.
  chapter()->GetAttribute("4")->unlockNeedLevel = chapter()->GetLevel();
  // Writing the field announces nothing; the added coin makes the badge look again.
  chapter()->AddCoin(std::string("1"));
  EXPECT_TRUE(Lit(kSecondary));
}

TEST_F(RedDots, TheAchievementBadgeLightsWithAClaimableTierAndGoesOffWithTheClaim) {
  // A single spin is enough for the first tier.
  cm()->AddTurntableTotalNumber();
  EXPECT_TRUE(Lit(kAchievement));
  std::string message;
  ASSERT_TRUE(AchievementManager::inst()->GetAchievementControlItem(CommonEnum::AchievementType::TurntableNumber)
                  ->GetReward(message));
  EXPECT_FALSE(Lit(kAchievement));
}

TEST_F(RedDots, ABadgeKeepsItsStateThroughOtherKindsEvents) {
  cm()->AddTurntableTotalNumber();
  ASSERT_TRUE(Lit(kAchievement));
  // The tier stops being claimable without a word to the badges.
  AchievementManager::inst()->GetAchievementControlItem(CommonEnum::AchievementType::TurntableNumber)->curGetRewardProgress = "1";
  AchievementManager::inst()->GetAchievementControlItem(CommonEnum::AchievementType::TurntableNumber)->curTargetValue = 5;
  chapter()->AddCoin(std::string("10"));
  // An event of another kind leaves the outdated badge lit; its own kind makes it check its
  // condition and go off.
  EventManager::inst().Dispatch(EventName::FLUSH_RED_DOT_UI, Kind(Dot::ChapterUnlock));
  EXPECT_TRUE(Lit(kAchievement));
  EventManager::inst().Dispatch(EventName::FLUSH_RED_DOT_UI, Kind(Dot::Achievement));
  EXPECT_FALSE(Lit(kAchievement));
}

TEST_F(RedDots, AFullyBuiltChapterLightsTheMapBadgeUntilItsRewardIsCollected) {
  // Every attribute has to be unlocked and at its top level before the chapter counts as fully
  // built.
  for (const auto& [id, attribute] : chapter()->GetAttributeInfoDic()) {
    attribute->isUnlock = true;
    attribute->level = attribute->GetLevelMax();
  }
  ASSERT_TRUE(chapter()->GetIsCompleteConstruction());
  EXPECT_FALSE(Lit(kMap));  // nothing announced yet
  EventManager::inst().Dispatch(EventName::FLUSH_RED_DOT_UI, Kind(Dot::ChapterUnlock));
  EXPECT_TRUE(Lit(kMap));
  // Collecting the reward puts the badge out without a dispatch from the test.
  chapter()->GetCompleteReward();
  EXPECT_FALSE(Lit(kMap));
}

TEST_F(RedDots, ABadgeWhoseKindDoesNotParseIsNeverSwitched) {
  // "Sideways" names no kind, so the badge stays at Default and gets no control.
  ConfigRedDotSystem row{"system:9", "system:9", "Sideways", ""};
  // Both starting states are tried, since a badge that was forced off or on would still pass one
  // of them.
  for (bool shown : {true, false}) {
    engine::Node* node = eng().CreateNode("_Img_Red_Sideways", UIManager::inst()->GetTransform());
    node->SetActive(shown);
    auto* badge = node->AddComponent<RedDotSystemComponent>()->Init(&row);
    EXPECT_EQ(badge->redDotSystemType, Dot::Default);
    EXPECT_EQ(badge->control, nullptr);
    // Default is included, the very kind this badge holds, and even that must not switch it.
    for (Dot d : {Dot::Default, Dot::ChapterUnlock, Dot::Achievement, Dot::ChapterItemLevelUp}) badge->FlushUI(d);
    EXPECT_EQ(node->activeSelf(), shown);
  }
  EXPECT_TRUE(Logged("<Sideways> 转化 Enum 失败！"));
  // The start of play's pass over every kind, Default first, is as harmless.
  const std::size_t listeners = EventManager::inst().ListenerCount(EventName::FLUSH_RED_DOT_UI);
  RedDotSystemManager::inst()->GamePlay();
  // The pass at the start of play must not register the badges a second time.
  EXPECT_EQ(EventManager::inst().ListenerCount(EventName::FLUSH_RED_DOT_UI), listeners);
}

}  // namespace
