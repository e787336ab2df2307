// The achievement window as the player meets it: its rows, claims on press, and complete kinds going away.
#include <gtest/gtest.h>

#include <string>

#include "club/ClubFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "progression/AchievementManager.h"
#include "progression/UIAchievement.h"
#include "progression/UIAchievementItem.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

namespace {

using Kind = CommonEnum::AchievementType;
// Path from the UI manager's transform to the parent of the rows. Press appends the kind's name
// and the button, so it relies on row nodes being named after their kinds.
const std::string kItems = "Centre/_UIAchievement/_Tsfm_Window/Content/_ScrollRect_Content/Viewport/_Tsfm_Items/";

class AchievementWindow : public club_testing::ClubTest {
 protected:
  void SetUp() override {
    pastTutorial = true;
    ClubTest::SetUp();
    RunFrames(131);  // the start curtain runs out
  }
  void Replay() {
    Restart();
    RunFrames(131);
  }
  void OpenWindow() {
    UIManager::inst()->OnOpen(UIType::UIAchievement, UILayer::Centre);
    RunFrames(13);
  }
  UIAchievement* window() { return dynamic_cast<UIAchievement*>(UIManager::inst()->GetUIBase(UIType::UIAchievement)); }
  // Needs the window to exist already, since window() is used unchecked. Empty entries are
  // skipped, and a kind without a row gives null.
  UIAchievementItem* Row(Kind k) {
    for (const auto& r : window()->GetItems())
      if (r.get() && r->control()->type == k) return r.get();
    return nullptr;
  }
  engine::Node* At(const std::string& path) { return UIManager::inst()->GetTransform()->Find(path); }
  // Goes through the UI's own tap handling, so a disabled button turns the press away. Calling
  // OnGetReward on a row skips that barrier.
  engine::TapResult Press(Kind k) { return eng().ui().TapNode(At(kItems + EnumName(k) + "/_Btn_GetRewrd")); }
  long long Tokens() { return std::stoll(cm()->GetToken()); }
  static std::string Progress(Kind k) { return "AchievementGetRewardProgress " + EnumName(k); }
};

TEST_F(AchievementWindow, OneRowPerKindShowsItsTierProgressAndReward) {
  OpenWindow();
  ASSERT_NE(window(), nullptr);
  // The streamed part is evaluated only when the assertion fails, so front() is not called on an
  // empty list of misses.
  ASSERT_TRUE(window()->view->complete()) << window()->view->misses().front();
  EXPECT_EQ(window()->view->_Text_Title->DrawnText(), "ACHIEVEMENT");
  ASSERT_EQ(window()->GetItems().size(), 6u);
  UIAchievementItem* wheel = Row(Kind::TurntableNumber);
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->view->complete()) << wheel->view->misses().front();
  EXPECT_EQ(wheel->view->_Text_Describe->DrawnText(), "Spin  Lucky Wheel 1 times.");
  EXPECT_EQ(wheel->view->_Text_ProgressValue->DrawnText(), "0 / 1");
  EXPECT_FLOAT_EQ(wheel->view->_Img_ProgressBar->fillAmount(), 0);
  EXPECT_EQ(wheel->view->_Text_MoneyName->DrawnText(), "Diamond:");
  EXPECT_EQ(wheel->view->_Text_MoneyValue->DrawnText(), "5");
  EXPECT_EQ(wheel->view->_Text_BtnGetReward->DrawnText(), "COMPLETE");
  EXPECT_EQ(wheel->view->_Img_BtnBg->spriteName(), "btn_huise");
  EXPECT_FALSE(wheel->view->_GO_RewrdProgressComplet->activeSelf());
  EXPECT_EQ(Press(Kind::TurntableNumber).outcome, engine::TapOutcome::NotInteractable);

  const std::string tutor = Row(Kind::UpgradeTutor)->view->_Text_Describe->DrawnText();
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. The
  // current level after the bracket is left open, and the next check covers the goal of 3 behind
  // it.
  EXPECT_EQ(tutor.rfind("Upgrade Master Tavik to level (", 0), 0u) << tutor;
  EXPECT_NE(tutor.find("/3)."), std::string::npos) << tutor;
  EXPECT_EQ(Row(Kind::UnlockConsumer)->view->_Text_Describe->DrawnText(), "Unlock  disciple Housewife.");
  EXPECT_EQ(Row(Kind::WatchAdsNumber)->view->_Text_ProgressValue->DrawnText(), "0 / 10");

  // Back closes it.
  ASSERT_TRUE(eng().ui().TapNode(At("Centre/_UIAchievement/_Tsfm_Window/Top/_Btn_Back")).reached());
  RunFrames(13);
  EXPECT_FALSE(window()->IsShown());
}

TEST_F(AchievementWindow, AMetTierIsClaimedOnPressAndTheRowMovesToTheNextTier) {
  // The goal is met before the window opens, so the row is first drawn as claimable: 1 of 1 fills
  // the bar to 1.
  cm()->AddTurntableTotalNumber();
  OpenWindow();
  UIAchievementItem* wheel = Row(Kind::TurntableNumber);
  EXPECT_EQ(wheel->view->_Text_ProgressValue->DrawnText(), "1 / 1");
  EXPECT_FLOAT_EQ(wheel->view->_Img_ProgressBar->fillAmount(), 1);
  EXPECT_EQ(wheel->view->_Img_BtnBg->spriteName(), "btn_chengse");
  EXPECT_TRUE(wheel->view->_GO_RewrdProgressComplet->activeSelf());

  // The claim happens on the press itself, before the release.
  const long long before = Tokens();
  // Stays -1 if the release handler does not run, and would become 0 if it ran before the payment,
  // so 5 proves both that it ran and that the tokens were already there.
  long long paidAtRelease = -1;
  wheel->view->_Btn_GetRewrd->onPointerUp.Add([&] { paidAtRelease = Tokens() - before; });
  ASSERT_TRUE(Press(Kind::TurntableNumber).reached());
  EXPECT_EQ(paidAtRelease, 5);
  EXPECT_EQ(Tokens(), before + 5);
  EXPECT_EQ(Stored(Progress(Kind::TurntableNumber)), "1");
  // The same row is redrawn for the next tier: the one spin still counts, now against 5, so the
  // button goes grey and stops taking presses.
  EXPECT_EQ(wheel->view->_Text_ProgressValue->DrawnText(), "1 / 5");
  EXPECT_EQ(wheel->view->_Text_Describe->DrawnText(), "Spin  Lucky Wheel 5 times.");
  EXPECT_EQ(wheel->view->_Text_MoneyValue->DrawnText(), "10");
  EXPECT_EQ(wheel->view->_Img_BtnBg->spriteName(), "btn_huise");
  EXPECT_FALSE(wheel->view->_Btn_GetRewrd->interactable());
  EXPECT_FALSE(wheel->view->_GO_RewrdProgressComplet->activeSelf());
  EXPECT_EQ(wheel->view->_ParticleSystem_Effect_GetReward->playCount(), 1);
}

TEST_F(AchievementWindow, APressThatNoLongerMeetsTheGoalShowsTheToastAndPaysNothing) {
  OpenWindow();
  UIAchievementItem* wheel = Row(Kind::TurntableNumber);
  const long long before = Tokens();
  wheel->OnGetReward();  // a press on a row drawn before its state changed
  EXPECT_EQ(Tokens(), before);
  EXPECT_EQ(UIManager::inst()->lastOpenType, UIType::UITip);
  EXPECT_EQ(UIManager::inst()->lastOpenParameter.ToString(), "Failed to claim");
  // A refused claim does not even create the progress key.
  EXPECT_EQ(Stored(Progress(Kind::TurntableNumber)), "<none>");
}

TEST_F(AchievementWindow, TheLastTiersClaimRetiresTheRowWhichHidesAndStaysHidden) {
  // Twelve claimed tiers and 300 watched ads put the last tier at its goal, one press away from
  // completing the kind.
  Store(Progress(Kind::WatchAdsNumber), "12");
  Store("WatchAdsTotalNumber", "300");
  Replay();
  OpenWindow();
  UIAchievementItem* ads = Row(Kind::WatchAdsNumber);
  ASSERT_TRUE(ads->view->_Btn_GetRewrd->interactable());
  const long long before = Tokens();
  ASSERT_TRUE(Press(Kind::WatchAdsNumber).reached());
  EXPECT_EQ(Tokens(), before + 20);
  EXPECT_TRUE(AchievementManager::inst()->GetAchievementControlItem(Kind::WatchAdsNumber)->IsComplete());
  // The button goes dead at once, while the row itself stays visible for a while.
  EXPECT_FALSE(ads->view->_Btn_GetRewrd->interactable());
  EXPECT_TRUE(ads->node()->activeSelf());

  // The last tier stays current and still looks met: a press slipping through must not pay it again.
  ads->OnGetReward();
  EXPECT_EQ(Tokens(), before + 20);
  EXPECT_EQ(Stored(Progress(Kind::WatchAdsNumber)), "13");

  RunFrames(60);  // 1 s
  EXPECT_TRUE(ads->node()->activeSelf());
  // The row is still there after 60 frames and gone by frame 68, so it hides shortly after one
  // second; a changed delay needs both waits adjusted.
  RunFrames(8);
  EXPECT_FALSE(ads->node()->activeSelf());
  EXPECT_TRUE(Row(Kind::TurntableNumber)->node()->activeSelf());

  UIManager::inst()->OnClose(UIType::UIAchievement);
  RunFrames(13);
  OpenWindow();
  // The row pointer from before the close is used again here, because reopening keeps the same
  // rows. After the restart below, rows are looked up afresh.
  EXPECT_FALSE(ads->node()->activeSelf());
  Replay();
  OpenWindow();
  // A completed kind still gets a row after a restart, only an inactive one, so Row finds it and
  // hiding must not be mistaken for removal.
  EXPECT_FALSE(Row(Kind::WatchAdsNumber)->node()->activeSelf());
  EXPECT_TRUE(Row(Kind::UnlockTutor)->node()->activeSelf());
}

}  // namespace
