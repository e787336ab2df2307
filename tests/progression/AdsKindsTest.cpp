#include <gtest/gtest.h>

#include "AdsSlotTest.h"
#include "club/ChapterControl.h"
#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"
#include "engine/tween/Tweens.h"
#include "foundation/TimeHelper.h"
#include "progression/AdsItem_DirectGetCoinOrToken.h"
#include "progression/AdsItem_GiftBag.h"
#include "progression/AdsItem_SpeedUp.h"
#include "runtime/Decimal.h"
#include "runtime/NumberText.h"
#include "tables/ConfigDirectGetCoinOrToken.h"

using namespace ads_testing;

namespace {

class AdsKinds : public AdsTest {
 protected:
  AdsItem_GiftBag* bag() { return Slot<AdsItem_GiftBag>(AdsType::GiftBag); }
  AdsItem_DirectGetCoinOrToken* coin() { return Slot<AdsItem_DirectGetCoinOrToken>(AdsType::DirectGetCoinOrToken); }
  std::string Tokens() { return cm()->GetToken(); }
};

// ---- coin or token ----

TEST(AdsKindsDraw, WeightedDrawTakesTheFirstRowWhoseRunningTotalExceedsTheDraw) {
  std::vector<ConfigDirectGetCoinOrToken> rows(3);
  rows[0].probabilityValue = 10.9f;  // weights are cut to integers: 10
  rows[1].probabilityValue = 0;
  rows[2].probabilityValue = 5;
  std::vector<const ConfigDirectGetCoinOrToken*> list{&rows[0], &rows[1], &rows[2]};
  struct Case {
    std::int32_t r;
    int row;
  } cases[] = {{0, 0}, {9, 0}, {10, 2}, {14, 2}, {15, 0}};
  for (const Case& c : cases) EXPECT_EQ(AdsItem_DirectGetCoinOrToken::Draw(list, c.r), list[c.row]) << c.r;
  EXPECT_EQ(AdsItem_DirectGetCoinOrToken::Draw({}, 0), nullptr);
}

TEST_F(AdsKinds, CoinOfferPaysThreeHundredSecondsOfOutputOnceThenCoolsDown) {
  Seconds(31);
  ASSERT_EQ(coin()->state, AdsState::Show);
  EXPECT_EQ(coin()->GetCurMoneyType(), CommonEnum::MoneyType::Coin);
  EXPECT_EQ(coin()->GetCurRewardIconName(), std::optional<std::string>("icon_jinbi"));
  EXPECT_EQ(coin()->GetCurMoneyName(), std::optional<std::string>("Cash"));
  runtime::Decimal output, expected;
  ASSERT_TRUE(runtime::Decimal::TryParse(chapter()->GetOutput(), output));
  ASSERT_EQ(runtime::Decimal::Multiply(output, runtime::Decimal(300), expected), runtime::DecimalStatus::Ok);
  ASSERT_EQ(coin()->GetRewardValue(), expected.ToString());

  const std::string before = chapter()->GetCoin();
  club_testing::EventLog effect({"ShowRewardCoinEffect"});
  coin()->OnActive(-1);
  runtime::Decimal was, now, sum;
  ASSERT_TRUE(runtime::Decimal::TryParse(before, was));
  ASSERT_TRUE(runtime::Decimal::TryParse(chapter()->GetCoin(), now));
  ASSERT_EQ(runtime::Decimal::Add(was, expected, sum), runtime::DecimalStatus::Ok);
  EXPECT_EQ(now.ToString(), sum.ToString());
  EXPECT_EQ(effect.lines.size(), 1u);
  // Active for one tick only, then the 60 s cool-down; nothing more is paid.
  EXPECT_EQ(coin()->state, AdsState::Active);
  RunFrames(1);
  EXPECT_EQ(coin()->state, AdsState::CD);
  Seconds(59);
  EXPECT_EQ(coin()->state, AdsState::CD);
  Seconds(1.5);
  EXPECT_EQ(coin()->state, AdsState::Show);
}

// ---- speed-up ----

TEST_F(AdsKinds, ASecondSpeedUpActivationLeavesNoLoopBehind) {
  AdsItem_SpeedUp* s = Slot<AdsItem_SpeedUp>(AdsType::SpeedUp);
  const std::size_t idle = eng().tweens().Count();
  s->Active(90);
  s->Active(90);
  EXPECT_EQ(eng().tweens().Count(), idle + 1);
  s->Kill();
  RunFrames(1);
  EXPECT_EQ(eng().tweens().Count(), idle);
  EXPECT_FALSE(chapter()->isUseDeviceSpeedUp);
  // The loop ends with the active time too.
  s->OnActive(-1);
  ASSERT_TRUE(s->HasEffectLoop());
  Seconds(91);
  EXPECT_EQ(s->state, AdsState::CD);
  EXPECT_FALSE(s->HasEffectLoop());
}

// ---- gift bag: banked double income ----

TEST_F(AdsKinds, GiftBagBanksGrantsUpToSixHours) {
  // With nothing banked the bag is not Active even for a tick: coins paid then would double.
  bag()->Init();
  EXPECT_EQ(bag()->state, AdsState::Show);
  bag()->OnActive(1800);
  EXPECT_EQ(bag()->state, AdsState::Active);
  EXPECT_DOUBLE_EQ(bag()->GetSurplusActiveTime(), 1800);
  EXPECT_EQ(Stored("AdsItemActiveTimeGiftBag"), "1800");
  EXPECT_EQ(Stored("AdsItemActiveDateGiftBag"), GameManager::inst()->GetCurDateTime().ToString());

  bag()->OnActive(18200);  // 20000 s banked
  Seconds(100);
  EXPECT_DOUBLE_EQ(bag()->GetSurplusActiveTime(), 19900);
  bag()->OnActive(10800);
  EXPECT_DOUBLE_EQ(bag()->GetSurplusActiveTime(), 21600);
  bag()->OnActive(60);
  EXPECT_TRUE(Logged("生效时间已经达到上限，不再增加激活时长！"));
  EXPECT_DOUBLE_EQ(bag()->GetSurplusActiveTime(), 21600);
}

TEST_F(AdsKinds, StudentsPayDoubleOnlyWhileTheGiftBagIsActive) {
  ConsumerAttribute* type = ConsumerManager::inst()->UnlockConsumer().at(0);
  const runtime::Decimal single = type->GetCurOutputValue();
  runtime::Decimal twice;
  ASSERT_EQ(runtime::Decimal::Add(single, single, twice), runtime::DecimalStatus::Ok);
  bag()->OnActive(60);
  EXPECT_EQ(type->GetCurOutputValue().ToString(), twice.ToString());
  Seconds(61);
  EXPECT_EQ(bag()->state, AdsState::Show);
  EXPECT_EQ(type->GetCurOutputValue().ToString(), single.ToString());
}

// A bag whose time ran out while its timer stood still (mini-game) is still
// Active: a new grant starts afresh rather than filling the gap.
TEST_F(AdsKinds, AGrantAfterTheTimeRanOutUnseenIsNotLost) {
  bag()->OnActive(1800);
  GameManager::inst()->GamePause();
  Away(3600);
  GameManager::inst()->curGameState(GameState::Play);
  ASSERT_EQ(bag()->state, AdsState::Active);
  bag()->OnActive(1800);
  EXPECT_DOUBLE_EQ(bag()->GetSurplusActiveTime(), 1800);
}

TEST_F(AdsKinds, TheDeviceClockGoingBackNeverAddsDoubleIncome) {
  bag()->OnActive(1800);
  Away(-3600);
  EXPECT_DOUBLE_EQ(bag()->GetSurplusActiveTime(), 1800);
  EXPECT_EQ(Stored("AdsItemActiveDateGiftBag"), GameManager::inst()->GetCurDateTime().ToString());
  // The running countdown carries on to the time still banked.
  Seconds(1801);
  EXPECT_EQ(bag()->state, AdsState::Show);
}

// The bank counts from the first grant of a run of grants; a clock set back, seen or not, leaves
// the bag what it had left (never more than six hours), counted from then on and kept over a restart.
TEST_F(AdsKinds, AClockSetBackLeavesTheBagOnlyWhatItHadLeft) {
  struct Case {
    const char* name;
    int grants;        // of 10800 s, at 0 h, 2 h and 3 h
    double back;       // seconds the clock is set back: at 3 h after three grants, at 2 h after one
    bool whileClosed;  // set back between two runs, unseen
    double left;
  };
  const Case cases[] = {
      {"three grants, 4 h back while playing", 3, 14400, false, 21600},
      {"three grants, 4 h back while closed", 3, 14400, true, 21600},
      {"three grants, 2 h back while closed", 3, 7200, true, 21600},
      {"one grant, 1 h back two hours on", 1, 3600, false, 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    bag()->OnActive(10800);
    Away(7200);
    if (c.grants == 3) {
      bag()->OnActive(10800);
      Away(3600);
      bag()->OnActive(10800);
      ASSERT_DOUBLE_EQ(bag()->GetSurplusActiveTime(), 21600);
    } else {
      ASSERT_DOUBLE_EQ(bag()->GetSurplusActiveTime(), 3600);
    }
    Away(-c.back);
    if (c.whileClosed) Restart();
    // Counted from the moment it was found (a restart runs a few frames), and running.
    EXPECT_EQ(bag()->state, AdsState::Active);
    EXPECT_NEAR(bag()->GetSurplusActiveTime(), c.left, 0.1);
    EXPECT_EQ(Stored("AdsItemActiveTimeGiftBag"), runtime::GeneralText(c.left));
    const auto from = runtime::DateTime::Parse(Stored("AdsItemActiveDateGiftBag"));
    ASSERT_TRUE(from.has_value());
    EXPECT_NEAR(GameManager::inst()->GetCurDateTime().SecondsSince(*from), 0, 1.0);
    // A later run finds the same, counts it down, takes grants again and ends on time.
    Restart();
    EXPECT_EQ(bag()->state, AdsState::Active);
    EXPECT_NEAR(bag()->GetSurplusActiveTime(), c.left, 0.1);
    Seconds(600, 60);
    bag()->OnActive(300);
    EXPECT_NEAR(bag()->GetSurplusActiveTime(), c.left - 300, 0.1);
    Seconds(c.left - 300 - 30, 60);
    EXPECT_EQ(bag()->state, AdsState::Active);
    Seconds(60, 60);
    EXPECT_EQ(bag()->state, AdsState::Show);
  }
}

// The device clock moved forward while the game runs: the banked time and the
// gift's wait end by the clock, not a full engine-timer later.
TEST_F(AdsKinds, TheDeviceClockGoingForwardEndsDoubleIncomeAndTheWaitOnTime) {
  bag()->OnActive(600);
  for (int i = 0; i < 5; ++i) bag()->OnAddNumber_WatchNumber();
  bag()->GetReward_WatchNumber();
  bag()->OnAddNumber_WatchNumber();
  Away(700);
  RunFrames(1);
  EXPECT_EQ(bag()->state, AdsState::Show);
  EXPECT_EQ(bag()->GetWatchNumber(), 6);
  Away(86400);
  RunFrames(1);
  EXPECT_EQ(bag()->GetWatchNumber(), 0);
  EXPECT_EQ(Stored("GetLocalDataKey_GetReward_WatchNumber"), "False");
  // The engine timers that were still running end nothing a second time.
  bag()->OnAddNumber_WatchNumber();
  Seconds(86401, 600);
  EXPECT_EQ(bag()->GetWatchNumber(), 1);
}

TEST_F(AdsKinds, BankedTimeRunsOnAcrossARestartAndThroughTimeAway) {
  bag()->OnActive(3600);
  Seconds(600);
  Restart();
  EXPECT_EQ(bag()->state, AdsState::Active);
  EXPECT_NEAR(bag()->GetSurplusActiveTime(), 3000, 0.1);
  Away(3000);
  Restart();
  EXPECT_EQ(bag()->state, AdsState::Show);
}

// ---- gift bag: watch count ----

TEST_F(AdsKinds, FiveSpinsMakeTheGiftClaimableOnceAndTheCountResetsWhenTheCoolDownEnds) {
  club_testing::EventLog events({bag()->GetEventKey_RefreshWatchNumer()});
  for (int i = 0; i < 5; ++i) bag()->OnAddNumber_WatchNumber();
  EXPECT_EQ(bag()->GetWatchNumber(), 5);
  EXPECT_TRUE(bag()->IsCanGetReward_WatchNumber());
  bag()->OnAddNumber_WatchNumber();
  EXPECT_EQ(bag()->GetWatchNumber(), 5);
  EXPECT_TRUE(Logged("观看次数已经达到上限，不再增加观看次数！"));

  const std::string before = Tokens();
  bag()->GetReward_WatchNumber();
  EXPECT_EQ(std::stoi(Tokens()), std::stoi(before) + 50);
  EXPECT_FALSE(bag()->IsCanGetReward_WatchNumber());
  EXPECT_DOUBLE_EQ(bag()->GetSurplusCDTime(), 86400);
  EXPECT_EQ(Stored("GetLocalDataKey_GetReward_WatchNumber"), "True");
  bag()->OnAddNumber_WatchNumber();
  bag()->OnAddNumber_WatchNumber();
  EXPECT_EQ(bag()->GetWatchNumber(), 7);
  EXPECT_EQ(Stored("AdsItemActiveDateGiftBagWatchNumber"), "7");

  Seconds(86401, 600);
  EXPECT_EQ(bag()->GetWatchNumber(), 0);
  EXPECT_EQ(Stored("AdsItemActiveDateGiftBagWatchNumber"), "0");
  EXPECT_EQ(Stored("GetLocalDataKey_GetReward_WatchNumber"), "False");
  EXPECT_EQ(Stored("AdsItemActiveDateGiftBagGetLocalDataKey_WatchMaxNumber_Date"), "<none>");
  EXPECT_EQ(events.lines.size(), 5u + 1 + 2 + 1);
}

// A cool-down that ran out while the game was closed ends at the next start,
// and only then: watches counted afterwards survive later starts.
TEST_F(AdsKinds, ACoolDownEndedWhileClosedResetsTheCountOnceOnly) {
  for (int i = 0; i < 5; ++i) bag()->OnAddNumber_WatchNumber();
  bag()->GetReward_WatchNumber();
  Restart();
  EXPECT_FALSE(bag()->IsCanGetReward_WatchNumber());
  EXPECT_GT(bag()->GetSurplusCDTime(), 0);
  bag()->OnAddNumber_WatchNumber();
  EXPECT_EQ(bag()->GetWatchNumber(), 6);

  Restart();
  Away(86400);
  Restart();
  Away(86400);
  EXPECT_EQ(bag()->GetWatchNumber(), 0);
  for (int i = 0; i < 5; ++i) bag()->OnAddNumber_WatchNumber();
  Restart();
  Away(86400);
  EXPECT_EQ(bag()->GetWatchNumber(), 5);
  EXPECT_TRUE(bag()->IsCanGetReward_WatchNumber());
}

// A stop between two writes of the claim or of the day's end must leave the gift neither locked nor
// claimable twice: the store never holds the claim flag without its date, nor, once claimed, a
// full count with neither; and a flag found alone (an older save) counts as not set.
TEST_F(AdsKinds, NoStopBetweenTheGiftsWritesLocksItOrPaysItTwice) {
  const std::string flag = "GetLocalDataKey_GetReward_WatchNumber";
  const std::string date = "AdsItemActiveDateGiftBagGetLocalDataKey_WatchMaxNumber_Date";
  bool claimed = false;
  int looks = 0, locked = 0, twice = 0;
  afterWrite = [&] {
    ++looks;
    const bool dated = Stored(date) != "<none>";
    if (Stored(flag) == "True" && !dated) ++locked;
    if (claimed && Stored(flag) != "True" && !dated && Stored("AdsItemActiveDateGiftBagWatchNumber") == "5") ++twice;
  };
  Restart();
  for (int i = 0; i < 5; ++i) bag()->OnAddNumber_WatchNumber();
  bag()->GetReward_WatchNumber();
  claimed = true;
  Away(86400);
  RunFrames(1);  // the day's end
  ASSERT_EQ(bag()->GetWatchNumber(), 0);
  ASSERT_EQ(Stored(flag), "False");
  EXPECT_GT(looks, 8);
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(twice, 0);

  afterWrite = nullptr;
  for (int i = 0; i < 5; ++i) bag()->OnAddNumber_WatchNumber();
  Store(flag, "True");
  Restart();
  EXPECT_TRUE(Logged("<GetLocalDataKey_GetReward_WatchNumber> is set without its date: read as False"));
  EXPECT_TRUE(bag()->IsCanGetReward_WatchNumber());
  const int tokens = std::stoi(Tokens());
  bag()->GetReward_WatchNumber();
  EXPECT_EQ(std::stoi(Tokens()), tokens + 50);
  Restart();
  EXPECT_FALSE(bag()->IsCanGetReward_WatchNumber());
  EXPECT_GT(bag()->GetSurplusCDTime(), 86000);
}

TEST_F(AdsKinds, AnUnreadableBankedTimeDoesNotStopTheCoolDownFromLoading) {
  for (int i = 0; i < 5; ++i) bag()->OnAddNumber_WatchNumber();
  bag()->GetReward_WatchNumber();
  Store("AdsItemActiveTimeGiftBag", "lots");
  Restart();
  EXPECT_TRUE(Logged("<lots>float 转化失败！"));
  EXPECT_GT(bag()->GetSurplusCDTime(), 0);
  EXPECT_FALSE(bag()->IsCanGetReward_WatchNumber());
  EXPECT_EQ(bag()->GetWatchNumber(), 5);
  Store("GetLocalDataKey_GetReward_WatchNumber", "maybe");
  Restart();
  EXPECT_TRUE(Logged("<maybe>bool 转化失败！"));
  EXPECT_GT(bag()->GetSurplusCDTime(), 0);
  EXPECT_FALSE(bag()->IsCanGetReward_WatchNumber());
}

}  // namespace
