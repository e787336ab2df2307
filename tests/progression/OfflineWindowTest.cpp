/*
 * Tests the windows that pay for time spent away: one with a plain and a video collect, one that
 * sells the threefold amount for tokens, and the tutor window reached from the latter. Most tests
 * open a window with a "coins:seconds" text, note the coin balance, tap or call a collect, and
 * compare what was added. The last test goes through the chapter's own start and end of an
 * absence, which picks the window by test group.
 */
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "ui/Button_Zu.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "device/NativeLibrary.h"
#include "foundation/AbTest.h"
#include "foundation/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ZuHelper.h"
#include "platform/QPUtils.h"
#include "platform/ZuAdsManager.h"
#include "progression/UIOfflineEarningsPopWindow.h"
#include "progression/UIOfflineEarningsPopWindowDrawCard.h"
#include "progression/UIShowOfflineData.h"
#include "runtime/Decimal.h"

using namespace guide_testing;
using club_testing::EventLog;

namespace {

const std::string kA = "Centre/_UIOfflineEarningsPopWindow/_Tsfm_Window/";
const std::string kB = "Centre/_UIOfflineEarningsPopWindowDrawCard/";

class Offline : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    FinishTutorial();
    eng().SetReachability(engine::Reachability::ViaLocalAreaNetwork);
  }
  ChapterControl* c() { return cm()->GetCurChapterControl(); }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  // The cast gives null when the registered window has another type.
  UIOfflineEarningsPopWindow* a() {
    return dynamic_cast<UIOfflineEarningsPopWindow*>(ui()->GetUIBase(UIType::UIOfflineEarningsPopWindow));
  }
  UIOfflineEarningsPopWindowDrawCard* b() {
    return dynamic_cast<UIOfflineEarningsPopWindowDrawCard*>(ui()->GetUIBase(UIType::UIOfflineEarningsPopWindowDrawCard));
  }
  // The parameter is "coins:seconds", so "1500:3600" offers 1500 coins for an hour. The balance is
  // marked after the opening frames, which keeps earlier changes out of Paid().
  void Open(UIType type, const std::string& parameter) {
    ui()->OnOpen(type, UILayer::Centre, runtime::Box(parameter));
    RunFrames(15);
    mark = c()->GetCoin();
  }
  // Coins added since the window was opened.
  std::string Paid() {
    // With 200 coins marked and 1700 now, the result is "1500".
    runtime::Decimal start, now, paid;
    runtime::Decimal::TryParse(mark, start);
    runtime::Decimal::TryParse(c()->GetCoin(), now);
    runtime::Decimal::Subtract(now, start, paid);
    return paid.ToString();
  }
  // Spends the whole balance before adding, so the total is exactly the amount whatever was there.
  void SetTokens(const std::string& amount) {
    cm()->MinusToken(cm()->GetToken());
    cm()->AddToken(amount, CommonEnum::GF_source_GetDiamond::Ads);
  }
  static std::string Short(const char* amount) { return ZuHelper::TryStringToString(std::string(amount)); }
  std::string mark;
};

TEST_F(Offline, GroupAShowsBothAmountsAndEachCollectPaysItsOwnOnce) {
  // Must exist before the window opens and pays, since it records events as they happen.
  EventLog effects({"ShowRewardCoinEffect"});
  Open(UIType::UIOfflineEarningsPopWindow, "1500:3600");
  EXPECT_EQ(a()->view->_Text_CommonGetCoin->DrawnText(), "+ " + Short("1500"));
  EXPECT_EQ(a()->view->_Text_ADsGetCoin->DrawnText(), "+ " + Short("4500"));
  EXPECT_EQ(a()->view->_Text_Title->DrawnText(), "Offline Revenue");
  // The first number tells the stage: 0 on opening, 1 for the plain collect, 2 for a tap on the
  // video, 3 for its completion and 4 for the token collect. The second is the time away in
  // seconds.
  EXPECT_EQ(Tracked("offlineRevenue"), (std::vector<std::string>{"offlineRevenue(0,3600)"}));

  EXPECT_TRUE(eng().ui().TapNode(At(kA + "_Btn_CommonGetCoin")).reached());
  EXPECT_EQ(Paid(), "1500");
  EXPECT_TRUE(a()->IsClosing());
  a()->CommonGet();  // a second tap while it shrinks closed
  a()->AdsGet();
  lib().videoScript = device::VideoScript::RewardThenClose;
  // These frames give a late second payment time to show up; the total must still be 1500.
  RunFrames(15);
  EXPECT_EQ(Paid(), "1500");
  EXPECT_EQ(Tracked("offlineRevenue").at(1), "offlineRevenue(1,3600)");

  // The back button collects the plain amount too.
  Open(UIType::UIOfflineEarningsPopWindow, "1500:3600");
  EXPECT_TRUE(eng().ui().TapNode(At(kA + "_Btn_Back")).reached());
  EXPECT_EQ(Paid(), "1500");
  EXPECT_GE(effects.lines.size(), 2u);
}

TEST_F(Offline, GroupAVideoPaysThreefoldOnlyAfterTheVideoCompletes) {
  Open(UIType::UIOfflineEarningsPopWindow, "1500:3600");
  lib().videoScript = device::VideoScript::CloseWithoutReward;
  EXPECT_TRUE(eng().ui().TapNode(At(kA + "_Btn_ADsGetCoin")).reached());
  RunFrames(3);
  EXPECT_EQ(Paid(), "0");
  EXPECT_TRUE(a()->IsShown());
  EXPECT_FALSE(a()->IsClosing());

  lib().videoScript = device::VideoScript::RewardThenClose;
  EXPECT_TRUE(eng().ui().TapNode(At(kA + "_Btn_ADsGetCoin")).reached());
  RunFrames(3);
  EXPECT_EQ(Paid(), "4500");
  EXPECT_TRUE(a()->IsClosing());
  // Both taps log stage 2, the abandoned video included, but only the completed one adds stage 3.
  EXPECT_EQ(Tracked("offlineRevenue"), (std::vector<std::string>{"offlineRevenue(0,3600)", "offlineRevenue(2,3600)",
                                                                 "offlineRevenue(2,3600)", "offlineRevenue(3,3600)"}));
  EXPECT_EQ(Count(attribution, "get_rewards"), 1);
}

TEST_F(Offline, AReopenedWindowNeverPaysTheAmountsOfAnEarlierOpening) {
  struct Case {
    const char* parameter;
    const char* logged;
  };
  // Three bad parameters: empty, without the colon, and with an amount that is not a number. Each
  // follows a valid opening, whose 1500 must not survive into the next one.
  for (const Case& k : {Case{"", " 传入的值为空，不算做正确的离线收益值 !!!"},
                        Case{"1500", "<1500> 离线收益参数缺少 ':' !!!"},
                        Case{"lots:60", " 收益值转化失败 <lots>!!!"}}) {
    Open(UIType::UIOfflineEarningsPopWindow, "1500:3600");
    ui()->OnClose(UIType::UIOfflineEarningsPopWindow);  // closed without a collect
    RunFrames(15);
    // Drops earlier messages so that a previous round cannot satisfy the checks below.
    engine::Log::ClearCapture();
    Open(UIType::UIOfflineEarningsPopWindow, k.parameter);
    EXPECT_TRUE(Logged(k.logged)) << k.parameter;
    // With no valid amount the collect logs its complaint and pays nothing.
    a()->CommonGet();
    EXPECT_EQ(Paid(), "0") << k.parameter;
    EXPECT_TRUE(Logged(" 传入的离线收益数值不可为空~ ")) << k.parameter;
    RunFrames(15);
  }
}

TEST_F(Offline, GroupBSellsTheThreefoldAmountForTwentyTokensOnlyWhileTheyCoverIt) {
  // One token short of the price of 20.
  SetTokens("19");
  Open(UIType::UIOfflineEarningsPopWindowDrawCard, "1500:3600");
  // A borrowed pointer: the window owns the view, and v is used again after the second Open.
  auto* v = b()->view.get();
  EXPECT_EQ(v->_Text_GetCoinValue->DrawnText(), Short("1500"));
  EXPECT_EQ(v->_Text_DiamondGetCoinBtn->DrawnText(), "Get x3");
  EXPECT_EQ(v->_Text_DiamondGetCoin->DrawnText(), "20");
  EXPECT_FALSE(v->_Btn_DiamondGetCoin->IsInteractable());
  EXPECT_TRUE(v->_Img_DiamondGetCoinBg_NoCant->node()->activeSelf());
  EXPECT_FALSE(eng().ui().TapNode(At(kB + "_Tsfm_Top/_Btn_DiamondGetCoin")).reached());
  EXPECT_EQ(cm()->GetToken(), "19");

  // Exactly the price is enough, and opening again works out the button's state afresh.
  SetTokens("20");
  Open(UIType::UIOfflineEarningsPopWindowDrawCard, "1500:3600");
  EXPECT_TRUE(v->_Btn_DiamondGetCoin->IsInteractable());
  EXPECT_TRUE(v->_Img_DiamondGetCoinBg->node()->activeSelf());
  EXPECT_TRUE(eng().ui().TapNode(At(kB + "_Tsfm_Top/_Btn_DiamondGetCoin")).reached());
  EXPECT_EQ(cm()->GetToken(), "0");
  EXPECT_EQ(Paid(), "4500");
  ASSERT_EQ(Tracked("useDiamond").size(), 1u);
  // rfind with position 0 tests for a prefix, so the rest of the record is left open.
  EXPECT_EQ(Tracked("useDiamond")[0].rfind("useDiamond(20,5,,", 0), 0u) << Tracked("useDiamond")[0];
  EXPECT_EQ(Tracked("offlineRevenue").back(), "offlineRevenue(4,3600)");
  EXPECT_EQ(ZuAdsManager::inst().curAdsType, ZuAdsManager::AdsType::Interstitial_CloseOfflineWindow);

  // Tokens given and a tap again while it shrinks closed: nothing more is sold.
  SetTokens("40");
  b()->DiamondGet();
  EXPECT_EQ(cm()->GetToken(), "40");
  EXPECT_EQ(Paid(), "4500");
}

TEST_F(Offline, GroupBTestsTheBalanceWhenTheTokenCollectIsTapped) {
  SetTokens("20");
  Open(UIType::UIOfflineEarningsPopWindowDrawCard, "1500:3600");
  // The button was enabled with 20 tokens on opening. Now 15 are left, so the state drawn earlier
  // cannot decide the sale.
  cm()->MinusToken(std::string("5"));  // spent elsewhere while the window stays open
  b()->DiamondGet();
  EXPECT_EQ(cm()->GetToken(), "15");
  EXPECT_EQ(Paid(), "0");
  EXPECT_TRUE(Tracked("useDiamond").empty());
  EXPECT_FALSE(b()->IsClosing());
  // The refused tap also switches the button off.
  EXPECT_FALSE(b()->view->_Btn_DiamondGetCoin->IsInteractable());
}

TEST_F(Offline, GroupBShowsTheTimesAndItsTutorButtonCollectsBeforeOpeningTheTutorWindow) {
  Open(UIType::UIOfflineEarningsPopWindowDrawCard, "1500:3600");
  auto* v = b()->view.get();
  std::optional<std::string> hour, max;
  // The expected texts come from the same time helper. A failed conversion turns into "?" and
  // shows up as a mismatch instead of reading an empty optional.
  ZuHelper::TryTimeDoubleToString_Common(3600, hour);
  ZuHelper::TryTimeDoubleToString_Common(c()->GetOfflinTimeMax(), max);
  EXPECT_EQ(v->_Text_CurTime->DrawnText(), "Your martial arts school has opened " + hour.value_or("?") + ".");
  EXPECT_EQ(v->_Text_MaxTime->DrawnText(), "MAX" + max.value_or("?"));
  EXPECT_TRUE(eng().ui().TapNode(At(kB + "_Tsfm_Down/ImageDescribe_Tutor/_Btn_GetTutor")).reached());
  // The tutor button pays the plain amount, so leaving for the other window does not forfeit it.
  EXPECT_EQ(Paid(), "1500");
  EXPECT_EQ(ui()->CurUIType(), UIType::UIShowOfflineData);
  EXPECT_TRUE(ui()->GetUIBase(UIType::UIShowOfflineData)->IsShown());
}

TEST_F(Offline, TheOfflineTutorWindowShowsMaxAcrossTheButtonAtTheTopLevel) {
  TutorControl* tutor = nullptr;
  ASSERT_TRUE(TutorManager::inst().GetControlItem("tutor:1", tutor));
  // The top level comes from the control itself, so the test holds when the table changes. tutor
  // is not used again after Replay.
  Store("TutorLeveltutor:1", std::to_string(tutor->GetMaxLevel()));
  Replay();
  ui()->OnOpen(UIType::UIShowOfflineData, UILayer::Centre);
  auto* w = dynamic_cast<UIShowOfflineData*>(ui()->GetUIBase(UIType::UIShowOfflineData));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->view->_Text_BtnLevelUp->DrawnText(), "MAX");
  EXPECT_EQ(w->view->_Text_BtnLevelUp->fontSize, 120);
  // The button's usual content is hidden, leaving the large MAX text alone on it.
  EXPECT_FALSE(w->view->_Tsfm_BtnLevelUpGet->activeSelf());
  EXPECT_FALSE(w->view->_Btn_LevelUp->IsInteractable());
}

TEST_F(Offline, AReturnAfterFiveMinutesOpensTheGroupsWindowAndItsCollectPaysOnce) {
  struct Case {
    ABTestType group;
    UIType window;
    std::string collect;
  };
  // Taken once, so the rounds start 0, 10000 and 20000 seconds after it. The longest absence is
  // 3600 seconds, so they do not overlap.
  const runtime::DateTime left = GameManager::inst()->GetCurDateTime();
  int n = 0;
  for (const Case& k : {Case{ABTestType::A, UIType::UIOfflineEarningsPopWindow, kA + "_Btn_CommonGetCoin"},
                        Case{ABTestType::B, UIType::UIOfflineEarningsPopWindowDrawCard, kB + "_Btn_CommonGetCoin"},
                        Case{ABTestType::C, UIType::UIOfflineEarningsPopWindow, kA + "_Btn_CommonGetCoin"}}) {
    AbTest::SaveData_AbTestType(k.group);
    const runtime::DateTime out = left.AddSeconds(10000.0 * n++);
    c()->StartOfflineEarnings(out);
    // One second under the 300 that count as an absence.
    c()->EndOfflineEarnings(out.AddSeconds(299));
    EXPECT_NE(ui()->CurUIType(), k.window) << EnumName(k.group);  // under five minutes: nothing

    // The same departure is started again, this time with a return after half an hour.
    c()->StartOfflineEarnings(out);
    c()->EndOfflineEarnings(out.AddSeconds(1800));
    EXPECT_EQ(ui()->CurUIType(), k.window) << EnumName(k.group);
    RunFrames(15);
    // Open() was not used here, so the balance is marked by hand.
    mark = c()->GetCoin();
    EXPECT_TRUE(eng().ui().TapNode(At(k.collect)).reached()) << EnumName(k.group);
    RunFrames(15);
    const std::string paid = Paid();
    EXPECT_NE(paid, "0") << EnumName(k.group);
    // No new start precedes this second end, so there is nothing left to pay even though the time
    // is longer.
    c()->EndOfflineEarnings(out.AddSeconds(3600));  // the same absence reported again
    EXPECT_NE(ui()->CurUIType(), k.window) << EnumName(k.group);
    EXPECT_EQ(Paid(), paid) << EnumName(k.group);
  }
}

}  // namespace
