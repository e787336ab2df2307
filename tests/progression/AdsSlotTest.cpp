/*
 * Takes the ad slots of a played game through Start, Show, Active, CD and back to Show, and checks
 * what each change does to the chapter's boost flags, the events and the activation date. A slot
 * moves in two ways: keyed timers carry it on while frames run, and Init or RefreshAdsState works
 * the phase out from the date. Seconds moves timers and device clock together, Away the device
 * clock alone, so the helper chosen decides which way is tested. The tutorial tests at the end
 * begin with the slots still in Default.
 */
#include <gtest/gtest.h>

#include "AdsSlotTest.h"
#include "club/ChapterControl.h"
#include "foundation/TimeHelper.h"
#include "progression/AdsItem_SpeedUp.h"

using namespace ads_testing;

namespace {

class AdsSlot : public AdsTest {
 protected:
  std::string Phase(AdsType type) { return EnumName(Slot(type)->state); }
};

TEST_F(AdsSlot, SpeedUpRunsStartShowActiveCoolDownShowOnTheTimers) {
  AdsItemBase* s = Slot(AdsType::SpeedUp);
  club_testing::EventLog ui({s->GetEventKey_RefreshUI()});
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Start");
  // The start phase lasts 60 seconds, so 59 and then 60.5 bracket its end; the two 90-second
  // phases below are bracketed the same way at 89 and 90.5.
  Seconds(59);
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Start");
  Seconds(1.5);
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Show");
  EXPECT_TRUE(s->IsCanActive());
  EXPECT_EQ(ui.lines.size(), 1u);

  s->OnActive(-1);
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Active");
  EXPECT_TRUE(chapter()->isUseDeviceSpeedUp);
  EXPECT_DOUBLE_EQ(s->GetSurplusActiveTime(), 90);
  EXPECT_FALSE(s->IsCanActive());
  Seconds(89);
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Active");
  Seconds(1.5);
  EXPECT_EQ(Phase(AdsType::SpeedUp), "CD");
  EXPECT_FALSE(chapter()->isUseDeviceSpeedUp);
  Seconds(89);
  EXPECT_EQ(Phase(AdsType::SpeedUp), "CD");
  Seconds(1.5);
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Show");
}

TEST_F(AdsSlot, ExperienceBoostIsOnOnlyWhileActiveAndDecliningCostsTheCoolDown) {
  AdsItemBase* s = Slot(AdsType::ExpUp);
  Seconds(61);
  ASSERT_EQ(Phase(AdsType::ExpUp), "Show");
  s->OnClose();
  EXPECT_EQ(Phase(AdsType::ExpUp), "CD");
  EXPECT_FALSE(chapter()->isAdsDoubleExp);
  Seconds(91);
  EXPECT_EQ(Phase(AdsType::ExpUp), "Show");
  s->OnActive(-1);
  EXPECT_TRUE(chapter()->isAdsDoubleExp);
  Seconds(91);
  EXPECT_FALSE(chapter()->isAdsDoubleExp);
  EXPECT_EQ(Phase(AdsType::ExpUp), "CD");
}

// The state worked out from the activation date at the edges of each phase.
TEST_F(AdsSlot, StateFromTheActivationDateAtThePhaseEdges) {
  AdsItemBase* s = Slot(AdsType::ExpUp);
  s->OnActive(-1);
  // Elapsed counts from the activation: 90 seconds active, then 90 of cool-down. The seconds are
  // the elapsed time less the end of the phase: 0 - 90 = -90 while active, 90.5 - 180 = -89.5 in
  // cool-down, 181 - 180 = 1 once both are over. At exactly 90 and 180 the phase that ends there
  // still holds.
  struct Case {
    double elapsed;
    AdsState state;
    double seconds;
  } cases[] = {{0, AdsState::Active, -90}, {90, AdsState::Active, 0}, {90.5, AdsState::CD, -89.5},
               {180, AdsState::CD, 0}, {181, AdsState::Show, 1}};
  double done = 0;
  for (const Case& c : cases) {
    // Away takes a step and not a total: going from 90 to 90.5 moves the clock by 0.5.
    Away(c.elapsed - done);
    done = c.elapsed;
    double seconds = 99;
    EXPECT_EQ(s->RefreshAdsState(seconds), c.state) << c.elapsed;
    EXPECT_DOUBLE_EQ(seconds, c.seconds) << c.elapsed;
  }
}

TEST_F(AdsSlot, OnlyMinusOneStandsForTheTableActiveTime) {
  AdsItemBase* s = Slot(AdsType::ExpUp);
  Seconds(61);
  ASSERT_EQ(Phase(AdsType::ExpUp), "Show");
  club_testing::EventLog events({s->GetEventKey_ActiveTime(), s->GetEventKey_RefreshWatchNumer()});
  s->OnActive(-5);
  // The date moves, the events go out, but state and timer stay.
  EXPECT_EQ(Phase(AdsType::ExpUp), "Show");
  EXPECT_FALSE(chapter()->isAdsDoubleExp);
  // The time event carries the table's 90, not the -5 passed in, and goes out before the watch
  // count event.
  EXPECT_EQ(events.lines, (std::vector<std::string>{s->GetEventKey_ActiveTime() + ":90",
                                                    s->GetEventKey_RefreshWatchNumer() + ":"}));
  // A positive time replaces the table's: after 31 seconds the slot is in CD, where 90 would still
  // have it Active.
  s->OnActive(30);
  Seconds(31);
  EXPECT_EQ(Phase(AdsType::ExpUp), "CD");
}

TEST_F(AdsSlot, KillEndsTheBoostAndRestartsButKeepsTheDate) {
  AdsItem_SpeedUp* s = Slot<AdsItem_SpeedUp>(AdsType::SpeedUp);
  s->OnActive(-1);
  ASSERT_TRUE(s->HasEffectLoop());
  const runtime::DateTime date = s->GetActiveDate();
  s->Kill();
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Start");
  EXPECT_FALSE(chapter()->isUseDeviceSpeedUp);
  EXPECT_FALSE(s->HasEffectLoop());
  EXPECT_EQ(s->GetActiveDate(), date);
  // The killed active timer no longer ends into a cool-down: the start timer runs.
  Seconds(61);
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Show");
}

// Back from the mini-game inside the active time: Active with no timer or boost
// of its own, until the start timer left by Kill shows the slot.
TEST_F(AdsSlot, InitAfterKillInsideTheActiveTimeWaitsForTheStartTimer) {
  AdsItemBase* s = Slot(AdsType::ExpUp);
  s->OnActive(-1);
  s->Kill();
  Seconds(10);
  s->Init();
  EXPECT_EQ(Phase(AdsType::ExpUp), "Active");
  EXPECT_FALSE(chapter()->isAdsDoubleExp);
  // 10 + 51 = 61 seconds since Kill, just past the 60 of the start timer and well short of the 90
  // active seconds.
  Seconds(51);
  EXPECT_EQ(Phase(AdsType::ExpUp), "Show");
}

TEST_F(AdsSlot, ChapterEntryRestartsTheThreeTimedSlotsButNotTheGiftBag) {
  Slot(AdsType::SpeedUp)->OnActive(-1);
  Slot(AdsType::ExpUp)->OnActive(-1);
  Slot(AdsType::GiftBag)->OnActive(600);
  chapter()->OnEnter(runtime::Box());
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Start");
  EXPECT_EQ(Phase(AdsType::ExpUp), "Start");
  EXPECT_EQ(Phase(AdsType::DirectGetCoinOrToken), "Start");
  EXPECT_EQ(Phase(AdsType::GiftBag), "Active");
  EXPECT_FALSE(chapter()->isUseDeviceSpeedUp);
  EXPECT_FALSE(chapter()->isAdsDoubleExp);
}

TEST_F(AdsSlot, TimedSlotsBeginAgainAtStartAfterARestart) {
  Slot(AdsType::SpeedUp)->OnActive(-1);
  // The device clock goes on from where it was, so by date the 90 seconds are far from over; the
  // slot still comes up in Start.
  Restart();
  EXPECT_EQ(Phase(AdsType::SpeedUp), "Start");
  EXPECT_DOUBLE_EQ(Slot(AdsType::SpeedUp)->GetSurplusActiveTime(), 0);
}

TEST_F(AdsSlot, TimersStandStillOutsidePlay) {
  AdsItemBase* s = Slot(AdsType::ExpUp);
  s->OnActive(-1);
  GameManager::inst()->GamePause();
  // Paused time counts but has no effect until play resumes: the overdue timer then ends at the
  // first frame. It moves the slot one phase on, to CD, although 200 seconds are past the
  // cool-down too and the date alone would give Show.
  Seconds(200);
  EXPECT_EQ(Phase(AdsType::ExpUp), "Active");
  GameManager::inst()->curGameState(GameState::Play);
  RunFrames(1);
  EXPECT_EQ(Phase(AdsType::ExpUp), "CD");
}

// Built on ClubTest directly, because AdsTest stores the tutorial as finished in its SetUp.
class AdsSlotTutorial : public club_testing::ClubTest {};

TEST_F(AdsSlotTutorial, BeforeTheTutorialEndsNoSlotStartsAndNoneOffersItself) {
  RunFrames(2);
  std::shared_ptr<AdsItemBase> s;
  ASSERT_TRUE(AdsManager::inst()->GetAdsControlItem(AdsType::SpeedUp, s));
  EXPECT_EQ(s->state, AdsState::Default);
  EXPECT_FALSE(s->IsCanActive());
  EXPECT_TRUE(Logged(" 当前状态：<Default> , 不允许激活广告！"));
  // A grant during the tutorial still activates, without the time events.
  club_testing::EventLog events({s->GetEventKey_ActiveTime(), s->GetEventKey_RefreshUI()});
  s->OnActive(-1);
  EXPECT_EQ(s->state, AdsState::Active);
  EXPECT_EQ(events.lines, (std::vector<std::string>{s->GetEventKey_RefreshUI() + ":"}));
}

TEST_F(AdsSlotTutorial, AStoredDateOrCountThatDoesNotParseStartsTheSlotFresh) {
  // Both texts must be in the store before the restart, since the new run's slots are the ones
  // that read them. The count falls back to 0 and the date to the default value.
  Store("AdsItemActiveDateExpUp", "yesterday");
  Store("AdsItemActiveDateExpUpWatchNumber", "five");
  Restart();
  std::shared_ptr<AdsItemBase> s;
  ASSERT_TRUE(AdsManager::inst()->GetAdsControlItem(AdsType::ExpUp, s));
  EXPECT_TRUE(Logged(" <yesterday> date time 转化失败！"));
  EXPECT_TRUE(Logged("<five>int 转化失败！"));
  EXPECT_EQ(s->GetWatchNumber(), 0);
  EXPECT_EQ(s->GetActiveDate(), runtime::DateTime());
  EXPECT_EQ(s->GetTimeDic().at(AdsState::Start), 60);
}

}  // namespace
