/*
 * Drives the level-up window through its two collects, a plain one and one paid threefold for a
 * video, and through a failed level-up. The fixture starts chapter 1 at level 4 with the tutorial
 * finished. The tests fill the experience where a level-up has to succeed, open the window, tap a
 * button, and compare the level, the coins and the closing state.
 */
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "ui/Button_Zu.h"
#include "device/NativeLibrary.h"
#include "engine/ui/Text.h"
#include "foundation/ZuHelper.h"
#include "platform/QPUtils.h"
#include "platform/ZuAdsManager.h"
#include "progression/UILevelUpPopWindow.h"

using namespace guide_testing;

namespace {

const std::string kPlain = "Centre/_UILevelUpPopWindow/_Tsfm_Window/_Btn_CommonGetCoin";
const std::string kVideo = "Centre/_UILevelUpPopWindow/_Tsfm_Window/_Btn_ADsGetCoin";

class LevelUpWindow : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    Store("ChapterCurLevelchapter:1", "4");
    FinishTutorial();
    eng().SetReachability(engine::Reachability::ViaLocalAreaNetwork);
  }
  UILevelUpPopWindow* w() { return dynamic_cast<UILevelUpPopWindow*>(ui()->GetUIBase(UIType::UILevelUpPopWindow)); }
  ChapterControl* c() { return cm()->GetCurChapterControl(); }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  void Open() {
    ui()->OnOpen(UIType::UILevelUpPopWindow, UILayer::Centre);
    // These frames let the opening settle before a test taps; the same span later covers the
    // closing shrink.
    RunFrames(15);
  }
};

TEST_F(LevelUpWindow, ShowsTheLevelsAndBothRewardsInShortForm) {
  ASSERT_NE(w(), nullptr);
  Open();
  EXPECT_EQ(w()->view->_Text_Title->DrawnText(), "LEVEL UP");
  EXPECT_FALSE(w()->view->_Btn_Back->node()->activeSelf());
  EXPECT_EQ(w()->view->_Text_CurLevel->DrawnText(), "Lv.4");
  EXPECT_EQ(w()->view->_Text_NextLevel->DrawnText(), "Lv.5");
  EXPECT_EQ(w()->view->_Text_CommonGetCoin->DrawnText(), ZuHelper::TryStringToString(std::string("4000")));
  // Three times the plain 4000, passed through the same shortening helper as the window's text.
  EXPECT_EQ(w()->view->_Text_ADsGetCoin->DrawnText(), ZuHelper::TryStringToString(std::string("12000")));
  EXPECT_EQ(w()->view->_Text_ADsTips->DrawnText(), "×3");
}

TEST_F(LevelUpWindow, ThePlainCollectLevelsUpOnceEvenWhenTappedAgainWhileClosing) {
  FillExp();
  Open();
  const std::string before = c()->GetCoin();
  EXPECT_TRUE(eng().ui().TapNode(At(kPlain)).reached());
  EXPECT_EQ(c()->GetLevel(), 5);
  EXPECT_TRUE(w()->IsClosing());
  EXPECT_EQ(ZuAdsManager::inst().curAdsType, ZuAdsManager::AdsType::Interstitial_CloseUpgradeWindow);
  const std::string after = c()->GetCoin();
  // Calling the handlers directly skips the tap's hit test, so the handlers themselves must refuse
  // while the window closes.
  w()->OnClickCommonGet();  // a second tap before the shrink ends
  w()->OnClickAdsGet();
  RunFrames(15);
  EXPECT_EQ(c()->GetLevel(), 5);
  EXPECT_EQ(c()->GetCoin(), after);
  EXPECT_NE(after, before);
  EXPECT_FALSE(w()->IsShown());
  // The plain collect plays no video, so no video reward is reported.
  EXPECT_EQ(Count(attribution, "get_rewards"), 0);
}

TEST_F(LevelUpWindow, TheVideoCollectPaysThreefoldOnlyWhenTheVideoCompletes) {
  FillExp();
  Open();
  const std::string before = c()->GetCoin();
  // The script is set before the tap because it decides how the video ends.
  lib().videoScript = device::VideoScript::CloseWithoutReward;
  EXPECT_TRUE(eng().ui().TapNode(At(kVideo)).reached());
  RunFrames(3);
  EXPECT_EQ(c()->GetLevel(), 4);
  EXPECT_EQ(c()->GetCoin(), before);
  // An unfinished video costs the player nothing: the window stays up and the same button works
  // again below.
  EXPECT_TRUE(w()->IsShown());
  EXPECT_FALSE(w()->IsClosing());

  lib().videoScript = device::VideoScript::RewardThenClose;
  EXPECT_TRUE(eng().ui().TapNode(At(kVideo)).reached());
  RunFrames(3);
  EXPECT_EQ(c()->GetLevel(), 5);
  // Coin totals are decimal strings, so the payment is found by parsing and subtracting: 3 x 4000
  // = 12000.
  runtime::Decimal start, now, paid;
  ASSERT_TRUE(runtime::Decimal::TryParse(before, start));
  ASSERT_TRUE(runtime::Decimal::TryParse(c()->GetCoin(), now));
  ASSERT_EQ(runtime::Decimal::Subtract(now, start, paid), runtime::DecimalStatus::Ok);
  EXPECT_EQ(paid.ToString(), "12000");
  // Both videos count as viewed, but the abandoned one earned no reward.
  EXPECT_EQ(Count(attribution, "video_view"), 2);
  EXPECT_EQ(Count(attribution, "get_rewards"), 1);
  EXPECT_TRUE(w()->IsClosing());
}

TEST_F(LevelUpWindow, AFailedLevelUpShowsTheToastAndKeepsTheWindowOpen) {
  Open();
  // The boxed false is the failed result, handed straight to the callback without trying a
  // level-up.
  w()->UpgradeCallBack(runtime::Box(false));
  EXPECT_EQ(ui()->lastOpenType, UIType::UITip);
  EXPECT_EQ(ui()->lastOpenParameter.ToString(), "升级失败！");
  EXPECT_TRUE(w()->IsShown());
  EXPECT_FALSE(w()->IsClosing());
}

}  // namespace
