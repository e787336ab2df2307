/*
 * Plays the seven tutorial steps by tapping their targets and checks how each one is shown,
 * reported, stored and left. A step is shown when it becomes current and its condition holds, or
 * when an Active_Guide event asks for it again. Its target is then raised above the overlay, and
 * using it stores the next step's number. The tests share a store that survives a restart, so they
 * can also write a step or flag first and see where a new run picks up.
 */
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "engine/ui/Text.h"
#include "foundation/CallRecord.h"
#include "foundation/EventManager.h"
#include "platform/AdsManager.h"
#include "progression/AdsItemBase.h"
#include "progression/UIGuide.h"

using namespace guide_testing;
using testing_support::CallIndex;

namespace {

class Guide : public GuideTest {
 protected:
  // Gives an empty string when the guide window is missing or its narration panel is off, so a
  // comparison fails without reading a null view.
  std::string Narration() {
    auto* w = dynamic_cast<UIGuide*>(ui()->GetUIBase(UIType::UIGuide));
    if (!w || !w->view->_GO_NarrateContetn->activeSelf()) return "";
    return w->view->_Text_NarrateContetn->DrawnText();
  }
  // Nothing starts the ad slots before the tutorial ends; a started speed-up slot offers
  // itself exactly while step 6 is shown, and only then does its button open the confirmation.
  void StartSpeedUpSlot() {
    std::shared_ptr<AdsItemBase> slot;
    if (AdsManager::inst()->GetAdsControlItem(AdsType::SpeedUp, slot) && slot) slot->Init();
  }
  // Completes steps until the given one is current.
  void AdvanceTo(int step) {
    // The index is read again on each pass, since a tap moves the tutorial on by itself. The order
    // inside a case matters: step 4 has no target to tap until the experience is there, and the
    // speed-up button of step 6 needs its slot started. Step 7 has no case, because leaving it
    // ends the tutorial.
    while (guide()->GetCurGuideIndex() < step) {
      switch (guide()->GetCurGuideIndex()) {
        case 1: case 3: Tap(kOverlay); break;
        case 2: Tap(kEquip); break;
        case 4: FillExp(); Tap(kLevelUp); break;
        case 5: Tap(kCollect); break;
        case 6: StartSpeedUpSlot(); Tap(kSpeedUp); break;
        default: FAIL() << "cannot leave step " << guide()->GetCurGuideIndex();
      }
    }
  }
};

TEST_F(Guide, AFreshInstallIsGreetedAndTheTapLiftsTheEquipmentButtonAboveTheOverlay) {
  EXPECT_TRUE(GuideShown());
  EXPECT_EQ(ui()->CurUIType(), UIType::UIGuide);
  EXPECT_EQ(Narration().rfind("Hey, thank you for buying Ashgrove Club.", 0), 0u) << Narration();
  EXPECT_EQ(Count(attribution, "guide_start"), 1);
  // newGuide(step,0) reports a step shown, and newGuide(step,1,...) reports it done with the
  // tokens and coins held. Nothing is stored until the first step is done.
  EXPECT_EQ(Tracked("newGuide"), (std::vector<std::string>{"newGuide(1,0)"}));
  EXPECT_EQ(Stored("CurGuideIndex"), "<none>");

  // The coins are read before the tap, because the tap helper runs more frames after the event has
  // been reported.
  const std::string coins = cm()->GetCurChapterControl()->GetCoin();
  EXPECT_TRUE(Tap(kOverlay).reached());
  EXPECT_EQ(Tracked("newGuide"), (std::vector<std::string>{"newGuide(1,0)", "newGuide(1,1," + cm()->GetToken() + "," + coins + ")",
                                                           "newGuide(2,0)"}));
  EXPECT_EQ(Stored("CurGuideIndex"), "2");
  EXPECT_TRUE(GuideShown());
  EXPECT_EQ(Narration(), "First, we need to get more equipments.");
  EXPECT_EQ(RaisedOrder(kEquip), 401);
}

TEST_F(Guide, AForcedStepIgnoresTapsElsewhereAndMovesOnOnlyFromItsTarget) {
  AdvanceTo(2);
  EXPECT_TRUE(TapElsewhere().reached());  // the overlay takes it and does nothing
  // The button exists, but the overlay lies above it, so the tap lands on the overlay.
  EXPECT_FALSE(eng().ui().TapNode(At(kLevelUp)).reached());
  EXPECT_EQ(guide()->GetCurGuideIndex(), 2);
  EXPECT_TRUE(GuideShown());

  EXPECT_TRUE(Tap(kEquip).reached()) << eng().ui().HitNode(At(kEquip)).Describe();
  EXPECT_EQ(guide()->GetCurGuideIndex(), 3);
  EXPECT_EQ(Stored("CurGuideIndex"), "3");
  EXPECT_EQ(RaisedOrder(kEquip), -1);  // lowered again
  EXPECT_EQ(Narration(), "Tap the screen to speed up");
}

TEST_F(Guide, TheLevelUpStepWaitsForTheExperienceAndTheCollectStepFollowsTheLevelUpWindow) {
  AdvanceTo(4);
  EXPECT_FALSE(GuideShown());  // the chapter cannot level up yet
  // The event asks for the current step again, but step 4 still refuses while the level-up is out
  // of reach.
  EventManager::inst().Dispatch("Active_Guide");
  EXPECT_FALSE(GuideShown());

  FillExp();  // the chapter announces that it can level up
  EXPECT_TRUE(GuideShown());
  EXPECT_EQ(RaisedOrder(kLevelUp), 401);

  EXPECT_TRUE(Tap(kLevelUp).reached());
  EXPECT_EQ(guide()->GetCurGuideIndex(), 5);
  EXPECT_TRUE(ui()->GetUIBase(UIType::UILevelUpPopWindow)->IsShown());
  EXPECT_EQ(RaisedOrder(kLevelUp), -1);
  // The collect button sits in the window the last tap opened, so it can be raised only once that
  // window is up.
  EXPECT_EQ(RaisedOrder(kCollect), 401);

  EXPECT_TRUE(Tap(kCollect).reached());
  EXPECT_EQ(cm()->GetCurChapterControl()->GetLevel(), 2);
  EXPECT_FALSE(ui()->GetUIBase(UIType::UILevelUpPopWindow)->IsShown());
  EXPECT_EQ(guide()->GetCurGuideIndex(), 6);
  EXPECT_EQ(RaisedOrder(kSpeedUp), 401);
}

TEST_F(Guide, TheLastStepEndsTheTutorialForGoodAndStartsTheAdSlots) {
  Store("CurGuideIndex", "7");
  Replay();
  EXPECT_EQ(guide()->GetCurGuideIndex(), 6);  // the confirmation window of step 7 is not open in a new run
  EXPECT_EQ(Count(attribution, "guide_start"), 0);
  AdvanceTo(7);
  EXPECT_EQ(RaisedOrder(kWatch), 401);
  // An index of -1 means the call was not recorded. The speed-up slot that step 6 needed was
  // started on its own, without the manager's Init.
  EXPECT_EQ(CallIndex("AdsManager.Init"), -1);

  EXPECT_TRUE(Tap(kWatch).reached());
  EXPECT_TRUE(guide()->IsCompleteAllGuide());
  EXPECT_EQ(Stored("IsCompleteAllGuide"), "True");
  // The index stays at the last step. The end of the tutorial is marked by the separate flag,
  // which later runs go by.
  EXPECT_EQ(Stored("CurGuideIndex"), "7");
  EXPECT_EQ(Count(attribution, "guide_end"), 1);
  EXPECT_GE(CallIndex("AdsManager.Init"), 0);
  EXPECT_FALSE(GuideShown());
  EXPECT_FALSE(guide()->GetCurIsTrigget());

  // Once finished, neither the event nor a direct call brings a step back, and the end is not
  // reported twice.
  EventManager::inst().Dispatch("Active_Guide");
  EXPECT_FALSE(GuideShown());
  EXPECT_FALSE(guide()->NextGuide());
  EXPECT_EQ(Count(attribution, "guide_end"), 1);

  Replay();
  EXPECT_FALSE(GuideShown());
  EXPECT_EQ(Count(attribution, "guide_start"), 0);
  EXPECT_TRUE(Tracked("newGuide").empty());
}

TEST_F(Guide, ANewRunResumesAtTheStoredStepOrWhereItsPopUpCanBeReached) {
  struct Case {
    const char* stored;
    int current;
  };
  // Steps 5 and 7 have targets in pop-ups that are closed in a new run, so they fall back to 4 and
  // 6, whose taps open them. Numbers outside 1 to 7 are brought to the nearest end, so 12 gives 7,
  // and 0 and -4 give 1.
  for (const Case& c : {Case{"3", 3}, Case{"5", 4}, Case{"7", 6}, Case{"6", 6}, Case{"12", 7}, Case{"0", 1},
                        Case{"-4", 1}}) {
    Store("CurGuideIndex", c.stored);
    Replay();
    EXPECT_EQ(guide()->GetCurGuideIndex(), c.current) << c.stored;
  }
}

TEST_F(Guide, AStepShownAgainIsReportedOnce) {
  // The fixture's first frames already showed step 1, so these two events ask for a second and
  // third showing. The report still appears once.
  EventManager::inst().Dispatch("Active_Guide");
  EventManager::inst().Dispatch("Active_Guide");
  EXPECT_TRUE(GuideShown());
  EXPECT_EQ(Tracked("newGuide"), (std::vector<std::string>{"newGuide(1,0)"}));
}

TEST_F(Guide, AStoredFlagThatIsNoFlagIsLoggedAndCountsAsNotFinished) {
  // The value is neither true nor false. Reading it falls back to not finished, so the player gets
  // the tutorial and is not locked out of it.
  Store("IsCompleteAllGuide", "maybe");
  Replay();
  EXPECT_TRUE(Logged("<maybe>  转化 bool 失败！"));
  EXPECT_FALSE(guide()->IsCompleteAllGuide());
  EXPECT_TRUE(GuideShown());
}

}  // namespace
