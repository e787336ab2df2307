// The achievement kinds: their tiers, goals, claims and completion.
#include <gtest/gtest.h>

#include <string>

#include "club/ClubFixture.h"
#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "platform/ZuAdsManager.h"
#include "progression/AchievementManager.h"
#include "tables/ConfigAchievement.h"
#include "tables/ConfigManager.h"

namespace {

using Kind = CommonEnum::AchievementType;

class Achievements : public club_testing::ClubTest {
 protected:
  void SetUp() override {
    ClubTest::SetUp();
    RunFrames(1);
  }
  // Values planted with Store take effect through this restart, so tests call Store first and
  // Replay second, then fetch their achievements again with Of.
  void Replay() {
    Restart();
    RunFrames(1);
  }
  AchievementBase* Of(Kind k) { return AchievementManager::inst()->GetAchievementControlItem(k); }
  long long Tokens() { return std::stoll(cm()->GetToken()); }
  // The key holds the number of claimed tiers as text: "1" after the first claim. The completion
  // flag lives under this same key with a suffix added, so both depend on this exact spelling,
  // including the space.
  static std::string Progress(Kind k) { return "AchievementGetRewardProgress " + EnumName(k); }
  // The pointer starts as null, so an id for which GetControlItem sets nothing comes back as null;
  // callers assert on that before they upgrade.
  TutorControl* Tutor(const std::string& id) {
    TutorControl* t = nullptr;
    TutorManager::inst().GetControlItem(id, t);
    return t;
  }
  ConsumerAttribute* Student(const std::string& id) {
    ConsumerAttribute* c = nullptr;
    ConsumerManager::inst()->GetControlAttributeItem(id, c);
    return c;
  }
};

TEST_F(Achievements, AFreshStoreStartsEveryKindAtItsFirstTierInOrder) {
  const auto& list = AchievementManager::inst()->GetAchievementControlList();
  ASSERT_EQ(list.size(), 6u);
  const Kind order[] = {Kind::TurntableNumber, Kind::WatchAdsNumber, Kind::UnlockTutor,
                        Kind::UnlockConsumer, Kind::UpgradeTutor, Kind::UpgradeConsumer};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(EnumName(order[i]));
    EXPECT_EQ(list[i]->type, order[i]);
    EXPECT_EQ(list[i]->GetCurRewardConfig(), list[i]->GetRewardConfigs().front());
    EXPECT_FALSE(list[i]->IsComplete());
    EXPECT_EQ(list[i]->GetRewardType(), CommonEnum::MoneyType::Token);
  }
  // A kind without an achievement gives null and a log entry, so code that looks up a kind must be
  // ready for null.
  EXPECT_EQ(AchievementManager::inst()->GetAchievementControlItem(Kind::MiniGamesWinTimes), nullptr);
  EXPECT_TRUE(Logged("没有找到 <MiniGamesWinTimes> 相关的 AchievementBase ！"));
  EXPECT_EQ(Of(Kind::UpgradeTutor)->GetCurTargetSoleID(), "tutor:1");
  EXPECT_EQ(Of(Kind::UpgradeConsumer)->GetCurItemName(), "Housewife");
}

TEST_F(Achievements, TheFirstSpinMakesTheWheelTierClaimableAndTheClaimPaysFiveTokens) {
  AchievementBase* wheel = Of(Kind::TurntableNumber);
  std::string message;
  EXPECT_FALSE(wheel->IsCanGetReward());
  const long long before = Tokens();
  // A refused claim still fills in the message, which the window shows to the player, and must
  // leave the balance as it was.
  EXPECT_FALSE(wheel->GetReward(message));
  EXPECT_EQ(message, "Failed to claim");
  EXPECT_EQ(Tokens(), before);

  cm()->AddTurntableTotalNumber();
  ASSERT_TRUE(wheel->IsCanGetReward());
  ASSERT_TRUE(wheel->GetReward(message));
  EXPECT_EQ(Tokens(), before + 5);
  EXPECT_EQ(Stored(Progress(Kind::TurntableNumber)), "1");
  ASSERT_EQ(Tracked("achievement").size(), 1u);
  EXPECT_NE(Tracked("achievement")[0].find(",Achievement:1)"), std::string::npos);
  EXPECT_NE(Tracked("getDiamond").back().find(",4,"), std::string::npos) << Tracked("getDiamond").back();
  // The claim does not use up the spins: the count stays 1 while the goal rises from 1 to 5, so
  // the new tier is not claimable yet.
  EXPECT_FLOAT_EQ(wheel->GetCurValue(), 1);
  EXPECT_FLOAT_EQ(wheel->GetCurTargetValue(), 5);
  EXPECT_FALSE(wheel->IsCanGetReward());
  // The completion flag is written at the first claim; it counts only once every tier is claimed.
  EXPECT_EQ(Stored(Progress(Kind::TurntableNumber) + "GetDataKey_IsComplete"), "True");
  EXPECT_FALSE(wheel->IsComplete());

  // The next run reads the same place.
  Replay();
  EXPECT_FLOAT_EQ(Of(Kind::TurntableNumber)->GetCurTargetValue(), 5);
  EXPECT_FALSE(Of(Kind::TurntableNumber)->IsComplete());
}

// Each case plants a claimed count, which decides the current tier: "3" for WatchAdsNumber means
// three tiers are done and Achievement:17 is next. The test then meets that tier's goal, claims
// it, and checks the payment, the tracked event and the tier that follows.
TEST_F(Achievements, EachClaimPaysItsTierAndMovesToTheNextTarget) {
  struct Case {
    Kind kind;
    const char* claimed;  // tiers claimed before
    const char* soleID;
    long long tokens;
    // Empty for a kind whose goal names no tutor or student; the item name check is then skipped.
    const char* nextTarget;  // after the claim
    float nextGoal;
  };
  const Case cases[] = {
      {Kind::WatchAdsNumber, "3", "Achievement:17", 20, "", 100},
      {Kind::UnlockTutor, "3", "Achievement:41", 10, "tutor:4", 1},  // the last tier stays current
      {Kind::UpgradeTutor, "4", "Achievement:32", 20, "tutor:2", 3},
      {Kind::UpgradeTutor, "11", "Achievement:42", 20, "tutor:4", 5},
      {Kind::UnlockConsumer, "0", "Achievement:45", 5, "actor:4", 1},
      {Kind::UpgradeConsumer, "5", "Achievement:52", 10, "actor:4", 5},
  };
  // The cases share one fixture without a fresh set-up between them, so the balance is read anew
  // in each round and the newest tracked event is taken with back().
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.kind)) + " after " + c.claimed);
    Store(Progress(c.kind), c.claimed);
    Replay();
    AchievementBase* kind = Of(c.kind);
    const ConfigAchievement* tier = kind->GetCurRewardConfig();
    ASSERT_NE(tier, nullptr);
    ASSERT_EQ(tier->soleID, c.soleID);
    // Meet the goal the way the game would.
    switch (c.kind) {
      case Kind::WatchAdsNumber:
        for (int i = 0; i < tier->value; ++i) ZuAdsManager::inst().AddWatchAdsTotalNumber();
        break;
      // Upgrading a tutor also meets an unlock goal, so both tutor kinds share this branch.
      case Kind::UnlockTutor:
      case Kind::UpgradeTutor:
        ASSERT_NE(Tutor(tier->targetValue), nullptr);
        Tutor(tier->targetValue)->Upgrade(tier->value);
        break;
      // Takes the two student kinds in the table. A case added for another kind would land here
      // too and have its target looked up as a student, so it needs a branch of its own.
      default:
        ASSERT_NE(Student(tier->targetValue), nullptr);
        Student(tier->targetValue)->Upgrade(tier->value);
        break;
    }
    ASSERT_TRUE(kind->IsCanGetReward());
    const long long before = Tokens();
    std::string message;
    ASSERT_TRUE(kind->GetReward(message));
    EXPECT_EQ(Tokens(), before + c.tokens);
    EXPECT_NE(Tracked("achievement").back().find(std::string(",") + c.soleID + ")"), std::string::npos);
    EXPECT_EQ(kind->GetCurTargetSoleID(), c.nextTarget);
    EXPECT_FLOAT_EQ(kind->GetCurTargetValue(), c.nextGoal);
    if (*c.nextTarget) {
      EXPECT_EQ(kind->GetCurItemName(), ConfigManager::inst().GetLanguage(std::string(c.nextTarget) + "Name"));
    }
  }
}

// Between the two readings no achievement method is called: the student's own unlock is what moves
// the value from 0 to 1 and makes the tier claimable.
TEST_F(Achievements, UnlockingAStudentTypeByAnyMeansCountsOneOfOne) {
  AchievementBase* unlock = Of(Kind::UnlockConsumer);
  ASSERT_EQ(unlock->GetCurTargetSoleID(), "actor:3");
  EXPECT_FLOAT_EQ(unlock->GetCurValue(), 0);
  EXPECT_FALSE(unlock->IsCanGetReward());
  cm()->AddToken(std::string("100000"), CommonEnum::GF_source_GetDiamond::Gift);
  ASSERT_TRUE(Student("actor:3")->Unlock());
  EXPECT_FLOAT_EQ(unlock->GetCurValue(), 1);
  EXPECT_FLOAT_EQ(unlock->GetCurTargetValue(), 1);
  EXPECT_TRUE(unlock->IsCanGetReward());
}

TEST_F(Achievements, ClaimingTheLastTierCompletesTheKindForGood) {
  // Twelve claimed tiers leave the last one current, and 300 watched ads meet its goal of 300
  // exactly. The claim moves the stored count from 12 to 13, which completes the kind, yet the
  // last tier's config stays current instead of running past the end of the list.
  Store(Progress(Kind::WatchAdsNumber), "12");
  Store("WatchAdsTotalNumber", "300");
  Replay();
  AchievementBase* ads = Of(Kind::WatchAdsNumber);
  ASSERT_FLOAT_EQ(ads->GetCurTargetValue(), 300);
  ASSERT_TRUE(ads->IsCanGetReward());
  EXPECT_FALSE(ads->IsComplete());
  std::string message;
  ASSERT_TRUE(ads->GetReward(message));
  EXPECT_EQ(Stored(Progress(Kind::WatchAdsNumber)), "13");
  EXPECT_TRUE(ads->IsComplete());
  EXPECT_EQ(ads->GetCurRewardConfig(), ads->GetRewardConfigs().back());
  Replay();
  EXPECT_TRUE(Of(Kind::WatchAdsNumber)->IsComplete());
}

TEST_F(Achievements, UnreadableStoredCountsAndFlagsRefuseTheClaim) {
  Store(Progress(Kind::TurntableNumber), "many");
  // A count of 13 is what a finished kind stores, so only the unreadable flag can keep this one
  // from being complete: IsComplete needs both the count and the flag.
  Store(Progress(Kind::WatchAdsNumber), "13");
  Store(Progress(Kind::WatchAdsNumber) + "GetDataKey_IsComplete", "perhaps");
  Replay();
  cm()->AddTurntableTotalNumber();
  const long long before = Tokens();
  std::string message;
  EXPECT_FALSE(Of(Kind::TurntableNumber)->GetReward(message));
  EXPECT_EQ(Tokens(), before);
  // The unreadable text is left in the store; a refused claim does not replace it with a number.
  EXPECT_EQ(Stored(Progress(Kind::TurntableNumber)), "many");
  EXPECT_TRUE(Logged("<many> int 值 转换失败! "));
  EXPECT_FALSE(Of(Kind::TurntableNumber)->IsComplete());
  EXPECT_FALSE(Of(Kind::WatchAdsNumber)->IsComplete());
  EXPECT_TRUE(Logged("<perhaps>  转化 bool 失败！"));
}

}  // namespace
