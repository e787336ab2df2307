// The vending machine and the floor as tap targets, driven by taps through
// the game camera and by focus reports.
#include <gtest/gtest.h>

#include "club/ChargesManager.h"
#include "club/ConsumerManager.h"
#include "club/EffectManager.h"
#include "club/Item3.h"
#include "club/TriggerCompent.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "foundation/TimeHelper.h"
#include "platform/AdsManager.h"
#include "progression/AdsItemBase.h"
#include "runtime/Decimal.h"
#include "ClubFixture.h"

using namespace club_testing;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Coins are kept as text; parsing them lets amounts compare as numbers, where as strings "9" would
// sort above "10".
runtime::Decimal D(const std::string& text) {
  runtime::Decimal d;
  runtime::Decimal::TryParse(text, d);
  return d;
}

// Helpers for working the chapter's vending machine, which is attribute "3". They look up the
// chapter, machine and trigger again on each call, so they stay right after a restart or a change
// of model. A pointer kept by a test does not.
class Vending : public ClubTest {
 protected:
  ChapterControl* c1() { return chapter("chapter:1"); }
  Chapter::Item3* machine() { return c1()->GetAttributeInfoDic().Get<Chapter::Item3>("3"); }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) RunFrames(1, kDt);
  }
  // Plays past the tutorial (whose overlay takes a fresh install's taps), then buys the
  // machine's first level: it starts filling.
  void StartMachine() {
    // Stored before Restart so the restarted game finds the flag; the coins come afterwards
    // because the purchase needs them in the new game.
    Store("IsCompleteAllGuide", "True");
    Restart();
    RunFrames(1);
    c1()->AddCoin(std::string("100000"));
    machine()->Unlock();
    machine()->Upgrade();
  }
  TriggerCompent* trigger() { return machine()->threed_Trigger.get(); }
  // Null while the machine has no trigger, which BubbleShown then reports as not shown.
  engine::Node* bubble() { return trigger() ? trigger()->effectObj.get() : nullptr; }
  bool BubbleShown() { return bubble() && bubble()->activeInHierarchy(); }
  // A tap on the screen where the camera sees a world point.
  void TapAt(engine::Vector3 world) {
    // The assertion leaves just this helper, so a test goes on after a missing camera. The tap
    // stays queued until a frame runs, hence the RunFrames at the end.
    engine::Camera* cam = engine::Camera::Main(eng());
    ASSERT_NE(cam, nullptr);
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    eng().input().QueueTap({s.x, s.y});
    RunFrames(1, kDt);
  }
  // Aims one unit above the node's origin, at the body of the machine and not at the floor point
  // under it.
  void TapMachine() { TapAt(trigger()->node()->position() + engine::Vector3{0, 1, 0}); }
  std::string Coins() { return c1()->GetCoin(); }
};

TEST_F(Vending, FillsShowsItsBubbleAndPaysOnATap) {
  StartMachine();
  ASSERT_NE(trigger(), nullptr);
  EXPECT_EQ(trigger()->node(), c1()->GetTransformVending());
  EXPECT_FALSE(BubbleShown());
  ASSERT_NE(trigger()->GetVendingAnimator(), nullptr);
  EXPECT_FALSE(trigger()->GetVendingAnimator()->enabled());
  // Tapping while it fills does nothing and sends nothing.
  const std::string before = Coins();
  TapMachine();
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(Tracked("vendingMachine").empty());

  const double showTime = c1()->GetVendingOtherValueTime_ShowTime();
  // Stops a second short of the showing time. The following 1.1 s, with the frame used by the tap
  // above, ends a little over 0.1 s past it, so the two checks bracket the moment the bubble
  // appears.
  Seconds(static_cast<float>(showTime) - 1);
  EXPECT_FALSE(BubbleShown());
  Seconds(1.1f);
  // Asserted because the label is fetched through bubble() below, which has to exist.
  ASSERT_TRUE(BubbleShown());
  EXPECT_TRUE(trigger()->GetVendingAnimator()->enabled());
  const runtime::Decimal first = machine()->GetOutput_Vending();
  EXPECT_GT(first, runtime::Decimal());
  auto* label = bubble()->Find(TriggerCompent::bubbleTextPath)->GetComponent<engine::WorldText>();
  EXPECT_FALSE(label->text.empty());

  // The longer it waits, the more it holds.
  Seconds(20);
  const runtime::Decimal later = machine()->GetOutput_Vending();
  EXPECT_GT(later, first);
  const runtime::Decimal coins = D(Coins());
  TapMachine();
  runtime::Decimal expected;
  runtime::Decimal::Add(coins, later, expected);
  // A lower bound, not an equality: the tap runs a frame, in which the machine can fill further
  // and other income can arrive.
  EXPECT_LE(expected, D(Coins()));
  EXPECT_EQ(Tracked("vendingMachine").size(), 1u);
  EXPECT_FALSE(BubbleShown());
  // A coin pop-up rises over the machine.
  bool popUp = false;
  for (const auto& e : EffectManager::inst().AllEffects())
    if (e->IsShown() && e->uid.rfind("ConsumerEffects:", 0) == 0 &&
        std::abs(e->transform->position().y - 1.9f) < 1e-4f)
      popUp = true;
  EXPECT_TRUE(popUp);
  // It fills again from the start.
  Seconds(static_cast<float>(showTime) + 0.2f);
  EXPECT_TRUE(BubbleShown());
}

TEST_F(Vending, LosingFocusCollectsOnlyWhileTheBubbleShows) {
  StartMachine();
  const std::string filling = Coins();
  eng().QueueFocus(false);
  RunFrames(1);
  // Focus is given back so that the next loss is a real change.
  eng().QueueFocus(true);
  RunFrames(1);
  EXPECT_EQ(Coins(), filling);
  Seconds(static_cast<float>(c1()->GetVendingOtherValueTime_ShowTime()) + 0.2f);
  ASSERT_TRUE(BubbleShown());
  const runtime::Decimal coins = D(Coins());
  eng().QueueFocus(false);
  RunFrames(1);
  EXPECT_GT(D(Coins()), coins);
  EXPECT_FALSE(BubbleShown());
  // Collecting through lost focus pays like a tap but sends no tracking event.
  EXPECT_TRUE(Tracked("vendingMachine").empty());
  // Once: a second loss while it fills pays nothing.
  const std::string after = Coins();
  eng().QueueFocus(true);
  RunFrames(1);
  eng().QueueFocus(false);
  RunFrames(1);
  EXPECT_EQ(Coins(), after);
}

TEST_F(Vending, AClockSetBackNeverMakesTheMachinePayLessThanNothing) {
  StartMachine();
  Seconds(static_cast<float>(c1()->GetVendingOtherValueTime_ShowTime()) + 0.2f);
  ASSERT_TRUE(BubbleShown());
  // Goes back much further than the machine has waited, so the plain difference in time would be
  // negative. Waiting time has to stop at zero, and the output with it.
  eng().Clock().Advance(-100000);
  EXPECT_GE(c1()->GetVendingOtherValueTime(), 0.0);
  EXPECT_EQ(machine()->GetOutput_Vending(), runtime::Decimal());
  const std::string coins = Coins();
  TapMachine();
  EXPECT_EQ(D(Coins()), D(coins));
  EXPECT_FALSE(D(Coins()) < runtime::Decimal());
}

TEST_F(Vending, AnExpansionRestartsTheMachineOnTheNewModel) {
  StartMachine();
  // Kept for comparison and never dereferenced, because the expansion replaces the model it
  // belongs to.
  engine::Node* old = trigger()->node();
  // The level is set directly, without paying; at level 6 UpgradeChapterModel moves the chapter to
  // its second model.
  c1()->GetAttribute("103")->level = 6;
  c1()->UpgradeChapterModel();
  ASSERT_EQ(c1()->CurChapterModelID(), "chapter:1.2");
  ASSERT_NE(trigger(), nullptr);
  EXPECT_NE(trigger()->node(), old);
  EXPECT_EQ(trigger()->node(), c1()->GetTransformVending());
  // A full showing time is waited from here because filling starts over on the new model.
  Seconds(static_cast<float>(c1()->GetVendingOtherValueTime_ShowTime()) + 0.2f);
  EXPECT_TRUE(BubbleShown());
}

TEST_F(Vending, TheBubbleShowsTheShortFormAndKeepsItsLastTextWhenHidden) {
  StartMachine();
  trigger()->ActiveEffect(std::string("1234"));
  auto* label = bubble()->Find(TriggerCompent::bubbleTextPath)->GetComponent<engine::WorldText>();
  EXPECT_EQ(label->text, "1.2k");
  // Whether a tap counts follows the bubble: passing a value turns it on, passing nullopt turns it
  // off.
  EXPECT_TRUE(trigger()->canOnClick);
  trigger()->ActiveEffect(std::nullopt);
  EXPECT_EQ(label->text, "1.2k");
  EXPECT_FALSE(trigger()->canOnClick);
  EXPECT_FALSE(BubbleShown());
}

// Reuses the tapping and timing helpers, but its test does not call StartMachine, so no purchase
// is made first.
class Floor : public Vending {
 protected:
  // A floor point clear of the devices, the machine and the students' paths.
  void TapFloor() { TapAt({-3, 0, -11}); }
};

TEST_F(Floor, TapsInQuickSeriesBoostFromTheThirdAndNotDuringTheAdBoost) {
  RunFrames(1, 1.0f);
  int boosts = 0;
  std::shared_ptr<Timer> last;
  auto tap = [&] {
    TapFloor();
    // A boost is recognised by a new timer object under the key, so a restarted boost counts
    // again. Holding the previous timer in last keeps its address from being reused, which would
    // make a new timer look like the old one. Taps one and two find none, the third makes boosts 1
    // and the fourth makes it 2.
    auto t = TimeHelper::inst()->Find(ConsumerManager::TouchSpeedUpTimeKey);
    if (t && t != last) ++boosts;
    last = t;
  };
  tap();
  EXPECT_EQ(cm()->touchCount, 1);
  Seconds(0.1f);
  tap();
  Seconds(0.1f);
  tap();
  EXPECT_EQ(boosts, 1);
  Seconds(0.1f);
  tap();
  EXPECT_EQ(boosts, 2);
  // While the speed-up ad runs, the floor ignores taps.
  std::shared_ptr<AdsItemBase> speedUp;
  ASSERT_TRUE(AdsManager::inst()->GetAdsControlItem(AdsType::SpeedUp, speedUp));
  // Set by hand, so the boost counts as running without an ad being shown.
  speedUp->state = AdsState::Active;
  const std::int32_t count = cm()->touchCount;
  Seconds(0.1f);
  tap();
  EXPECT_EQ(cm()->touchCount, count);
  EXPECT_EQ(boosts, 2);
  // The floor ignores focus changes.
  eng().QueueFocus(false);
  RunFrames(1);
  EXPECT_EQ(cm()->touchCount, count);
}

}  // namespace
