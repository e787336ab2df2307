/*
 * Drives the ad buttons of the game screen and the window they open, from the offer to its grant,
 * refusal or expiry. Fake slots, handed to AdsManager through its slot factory, stand behind the
 * buttons; a test moves a slot to a state, the slot's refresh event redraws the button, and taps
 * go through the real window. What the window asks of a slot lands in a shared log that the tests
 * compare. The factory and stored settings must be in place before the game boots. One fixture
 * runs inside the tutorial, the derived one after it.
 */
#include <map>
#include <memory>
#include <vector>

#include "GameScreenFixture.h"
#include "device/NativeLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "platform/QPUtils.h"
#include "progression/AdsItemBase.h"
#include "progression/AdsItem_DirectGetCoinOrToken.h"
#include "ui/Button_Zu.h"
#include "ui/UIAdsTips.h"
#include "ui/UIGameItem_AdsBtn.h"

namespace {

using engine::LogLevel;

// A slot whose state the test sets; it writes what the screen asked of it.
template <class Base>
class FakeSlot : public Base {
 public:
  // The arguments after the log go on to Base, so one template serves both the coin-or-token slot,
  // built without arguments, and the plain slot, which is given its type.
  template <class... A>
  explicit FakeSlot(std::vector<std::string>* log, A... a) : Base(a...), log_(log) {
    // These 90 seconds are what the boost window later shows as "in next 90 s".
    this->SetTimeDic({{AdsState::Active, 90.0}});
  }
  std::optional<std::string> GetCurRewardIconName() override {
    if (this->type != AdsType::DirectGetCoinOrToken) return std::nullopt;
    return std::string("btn_chengse");
  }
  std::optional<std::string> GetCurMoneyName() override { return std::string("Coins"); }
  std::optional<std::string> GetRewardValue() override { return std::string("15000"); }
  // Nothing is granted here: the call is logged, the handler is ignored and the slot goes to
  // Active. Boxing the double gives its short text, so -1 is logged as "-1".
  void OnActive(double seconds, const runtime::Handler&) override {
    log_->push_back(EnumName(this->type) + ".OnActive(" + runtime::Box(seconds).ToString() + ")");
    Set(AdsState::Active);
  }
  void OnClose() override {
    log_->push_back(EnumName(this->type) + ".OnClose");
    Set(AdsState::CD);
  }
  // The state is written before the event goes out, because the button reads it while handling the
  // refresh. Writing state without the event leaves the button as it was last drawn, which one
  // test uses on purpose.
  void Set(AdsState s) {
    this->state = s;
    EventManager::inst().Dispatch(this->GetEventKey_RefreshUI());
  }

 private:
  // Not owned: it points at the fixture's log, which all the slots of a test share.
  std::vector<std::string>* log_;
};

class AdButtons : public screens::ScreenTest {
 protected:
  // The order matters: the factory and the stored settings come before Boot, so the game starts
  // with the fake slots and the wanted tutorial state. The slots are moved to Show only after the
  // boot has run its frames.
  void SetUp() override {
    testing_support::GameTest::SetUp();
    AdsManager::SetSlotFactory([this](AdsType t) -> std::shared_ptr<AdsItemBase> {
      std::shared_ptr<AdsItemBase> s;
      if (t == AdsType::DirectGetCoinOrToken) {
        auto f = std::make_shared<FakeSlot<AdsItem_DirectGetCoinOrToken>>(&log);
        // The setter captures the concrete fake, so a test can call its Set without casting from
        // AdsItemBase. It also shares ownership of the slot.
        setters[t] = [f](AdsState st) { f->Set(st); };
        s = f;
      } else {
        auto f = std::make_shared<FakeSlot<AdsItemBase>>(&log, t);
        setters[t] = [f](AdsState st) { f->Set(st); };
        s = f;
      }
      return s;
    });
    if (guideDone) {
      // A player past the tutorial: the first-run wipe is over and the flag is stored.
      eng().Prefs().SetString("FirstIn_Destroy", "False");
      DataManager::inst().SaveData("IsCompleteAllGuide", "True");
    }
    Boot();
    RunFrames(131);
    // The factory must have made all three slots by now. For a missing one, operator[] would add
    // an empty function, and calling that throws.
    for (AdsType t : {AdsType::DirectGetCoinOrToken, AdsType::ExpUp, AdsType::SpeedUp}) setters[t](AdsState::Show);
    if (!guideDone) {
      // The tutorial still runs, but its overlay is not what these buttons are tried for.
      ui()->OnClose(UIType::UIGuide);
      RunFrames(13);
    }
  }
  // Gives null when there is no such window or it has another type, so tests that use the result
  // first make sure the window was opened.
  UIAdsTips* tips() { return dynamic_cast<UIAdsTips*>(ui()->GetUIBase(UIType::UIAdsTips)); }
  static std::string Button(AdsType t) { return "Down/_UIGame/_Tsfm_Top/_Tsfm_TopRightADs/AdsItem_" + EnumName(t); }
  // False means either that the tap did not land or that the window is not listed after the frames
  // have run.
  bool Open(AdsType t) {
    if (!Tap(Button(t))) return false;
    RunFrames(13);
    return Listed(UIType::UIAdsTips);
  }
  bool TapTips(const char* rest) { return Tap(std::string("Centre/_UIAdsTips/_Tsfm_Window/") + rest); }
  engine::Node* ButtonNode(AdsType t) { return At(Button(t)); }

  // Read once, in SetUp, so a derived fixture has to set it before calling the base version.
  bool guideDone = false;
  std::vector<std::string> log;
  std::map<AdsType, std::function<void(AdsState)>> setters;
};

TEST_F(AdButtons, EachButtonShowsExactlyWhileItsSlotOffersItself) {
  int guides = 0;
  EventManager::inst().AddListener("Active_Guide", runtime::Handler::Lambda([&guides] { ++guides; }));
  for (AdsType t : {AdsType::DirectGetCoinOrToken, AdsType::ExpUp, AdsType::SpeedUp}) {
    engine::Node* n = ButtonNode(t);
    engine::Node* glow = n->Find("ImgBtnBg_mask");
    EXPECT_TRUE(n->activeSelf()) << EnumName(t);
    // Setup left the slot at Show, so the first step proves the button hides and the last one
    // proves it comes back.
    for (AdsState s : {AdsState::CD, AdsState::Active, AdsState::Start, AdsState::Show}) {
      // Cleared before every change, so the count covers the refreshes of this one state.
      guides = 0;
      setters[t](s);
      EXPECT_EQ(n->activeSelf(), s == AdsState::Show) << EnumName(t) << " " << EnumName(s);
      EXPECT_EQ(glow->activeSelf(), s == AdsState::Show) << EnumName(t) << " " << EnumName(s);
      // The tutorial's step on the speed-up button waits for it to show, at every refresh.
      EXPECT_EQ(guides, t == AdsType::SpeedUp && s == AdsState::Show ? 1 : 0) << EnumName(t) << " " << EnumName(s);
    }
  }
}

TEST_F(AdButtons, TheCoinOrTokenOfferShowsItsRewardRow) {
  ASSERT_TRUE(Open(AdsType::DirectGetCoinOrToken));
  auto& v = *tips()->view;
  EXPECT_EQ(tips()->Obj()->parent()->name(), "Centre");
  EXPECT_EQ(Shown(v._Text_Title), "VIP SPONSOR");
  EXPECT_EQ(Shown(v._Text_AdsContent), "We will reward you");
  EXPECT_EQ(v._Img_ContentIcon->spriteName(), "icon_guanggao1");
  EXPECT_TRUE(v._Tsfm_AdsItem1->activeSelf());
  EXPECT_FALSE(v._Tsfm_AdsItem2->activeSelf());
  EXPECT_EQ(Shown(v._Text_GetTypeName_AdsItem1), "Coins");
  EXPECT_EQ(Shown(v._Text_GetValue_AdsItem1), ZuHelper::TryStringToString(std::string("15000")));
  // Guards the line above: if the shortening did nothing, both sides there would be the raw
  // "15000" and the check would prove nothing.
  EXPECT_NE(Shown(v._Text_GetValue_AdsItem1), "15000");
  EXPECT_EQ(v._Img_GetTypeIcon->spriteName(), "btn_chengse");
  EXPECT_EQ(v._Img_GetTypeIcon->node()->GetComponent<engine::UiRect>()->size, (engine::Vector2{200, 80}));
  EXPECT_EQ(v._Img_GetTypeIcon->node()->parent()->name(), UIAdsTips::kRewardNode);
  EXPECT_EQ(Shown(v._Text_Cancel), "Cancel");
}

// Boosts use the second row, with a duration, where the coin-or-token offer uses the first, with
// an amount.
TEST_F(AdButtons, TheBoostOffersShowTheirTimeRow) {
  struct Case {
    AdsType type;
    const char *title, *content, *name, *icon;
  };
  const Case cases[] = {
      {AdsType::ExpUp, "Double Exp", "Double exp for free", "Double Exp", "icon_guanggao2"},
      {AdsType::SpeedUp, "Double Speed ", "Double speed for free", "Double Speed", "icon_guanggao3"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Open(c.type)) << EnumName(c.type);
    auto& v = *tips()->view;
    EXPECT_EQ(tips()->info->type, c.type);
    EXPECT_EQ(Shown(v._Text_Title), c.title);
    EXPECT_EQ(Shown(v._Text_AdsContent), c.content);
    EXPECT_EQ(Shown(v._Text_GetTypeName_AdsItem2), c.name);
    EXPECT_EQ(Shown(v._Text_GetTypeValue_AdsItem2), "in next 90 s");
    EXPECT_EQ(v._Img_ContentIcon->spriteName(), c.icon);
    EXPECT_FALSE(v._Tsfm_AdsItem1->activeSelf());
    EXPECT_TRUE(v._Tsfm_AdsItem2->activeSelf());
    // The window has to be closed before the next offer is opened. Cancelling also puts the slot
    // into CD, so the line after the frames offers it again.
    ASSERT_TRUE(TapTips("_Btn_Cancel"));
    RunFrames(13);
    setters[c.type](AdsState::Show);
  }
}

TEST_F(AdButtons, DuringTheTutorialConfirmingGrantsAtOnceWithoutAVideo) {
  ASSERT_TRUE(Open(AdsType::SpeedUp));
  EXPECT_EQ(Shown(tips()->view->_Text_BtnWatch), "Free");
  EXPECT_FALSE(tips()->view->_Img_BtnWatchIcon->node()->activeSelf());
  // The count before the tap is the baseline: a grant during the tutorial must leave it unchanged.
  const int videos = PlatformFacts::inst().library.videosPlayed();
  ASSERT_TRUE(TapTips("_Btn_BtnWatch"));
  EXPECT_EQ(log, (std::vector<std::string>{"SpeedUp.OnActive(-1)"}));
  EXPECT_FALSE(Listed(UIType::UIAdsTips));
  // Closing drops the offer's data but keeps the window object, so tips() can still be asked.
  EXPECT_EQ(tips()->info, nullptr);
  EXPECT_FALSE(ButtonNode(AdsType::SpeedUp)->activeSelf());
  EXPECT_EQ(PlatformFacts::inst().library.videosPlayed(), videos);
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Info, "video_view"));
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Info, "get_rewards"));
}

TEST_F(AdButtons, DecliningByEitherButtonSendsTheSlotIntoItsCoolDown) {
  for (const char* decline : {"_Btn_Cancel", "_Btn_Back"}) {
    // The first pass leaves an entry in the log and the slot in CD, so both are set back before
    // the second button is tried.
    log.clear();
    setters[AdsType::ExpUp](AdsState::Show);
    ASSERT_TRUE(Open(AdsType::ExpUp)) << decline;
    ASSERT_TRUE(TapTips(decline)) << decline;
    EXPECT_EQ(log, (std::vector<std::string>{"ExpUp.OnClose"})) << decline;
    EXPECT_FALSE(Listed(UIType::UIAdsTips)) << decline;
    EXPECT_FALSE(ButtonNode(AdsType::ExpUp)->activeSelf()) << decline;
    RunFrames(13);
  }
}

// The state is asked again at the press: confirming an offer that has gone closes the window and
// calls neither OnActive nor OnClose.
TEST_F(AdButtons, AnOfferThatRanOutWhileTheWindowStoodOpenGrantsNothing) {
  ASSERT_TRUE(Open(AdsType::ExpUp));
  setters[AdsType::ExpUp](AdsState::CD);
  ASSERT_TRUE(TapTips("_Btn_BtnWatch"));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(Listed(UIType::UIAdsTips));
  // And a button still drawn after its offer ended opens nothing.
  UIGameItem_AdsBtn* b = game()->GetAdsBtn(AdsType::SpeedUp);
  ASSERT_NE(b, nullptr);
  b->adsItemBase->state = AdsState::CD;  // no refresh event: the button still shows
  RunFrames(13);
  // The tap does reach the button, which finds the slot in CD, opens nothing and hides itself.
  EXPECT_TRUE(Tap(Button(AdsType::SpeedUp)));
  EXPECT_FALSE(Listed(UIType::UIAdsTips));
  EXPECT_FALSE(ButtonNode(AdsType::SpeedUp)->activeSelf());
}

TEST_F(AdButtons, EachButtonAsksForItsOwnVideoPlacement) {
  EXPECT_EQ(game()->GetAdsBtn(AdsType::ExpUp)->GetVideoAdsType(), ZuAdsManager::AdsType::ExpUp);
  EXPECT_EQ(game()->GetAdsBtn(AdsType::SpeedUp)->GetVideoAdsType(), ZuAdsManager::AdsType::SpeedUp);
  // The coin-or-token slot's placement follows the currency of its offer.
  std::shared_ptr<AdsItemBase> slot;
  ASSERT_TRUE(AdsManager::inst()->GetAdsControlItem(AdsType::DirectGetCoinOrToken, slot));
  // The static cast holds because the fixture's factory builds this type of slot from
  // AdsItem_DirectGetCoinOrToken.
  const auto money = std::static_pointer_cast<AdsItem_DirectGetCoinOrToken>(slot)->GetCurMoneyType();
  // Without this check an unset currency would pass for a token in the choice below.
  ASSERT_NE(money, CommonEnum::MoneyType::Default);
  EXPECT_EQ(game()->GetAdsBtn(AdsType::DirectGetCoinOrToken)->GetVideoAdsType(),
            money == CommonEnum::MoneyType::Coin ? ZuAdsManager::AdsType::DirectGetCoin : ZuAdsManager::AdsType::DirectGetToken);
}

// Opening through the UI manager skips the button, which is what supplies the offer. The window
// must then log an error and not stay listed.
TEST_F(AdButtons, TheWindowOpenedWithoutAnOfferStaysClosed) {
  ui()->OnOpen(UIType::UIAdsTips, UILayer::Centre);
  EXPECT_FALSE(Listed(UIType::UIAdsTips));
  EXPECT_FALSE(tips()->IsShown());
  EXPECT_TRUE(engine::Log::Has(LogLevel::Error, "UIAdsTips opened without its UIAdsTipsInfo"));
}

class AdButtonsAfterTutorial : public AdButtons {
 protected:
  // The flag goes first because the base SetUp reads it before booting.
  void SetUp() override {
    guideDone = true;
    AdButtons::SetUp();
  }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
};

TEST_F(AdButtonsAfterTutorial, ConfirmingPlaysTheVideoAndAWatchedOneGrantsTheBoost) {
  ASSERT_TRUE(Open(AdsType::SpeedUp));
  EXPECT_EQ(Shown(tips()->view->_Text_BtnWatch), "Watch now");
  EXPECT_TRUE(tips()->view->_Img_BtnWatchIcon->node()->activeSelf());
  const int videos = lib().videosPlayed();
  ASSERT_TRUE(TapTips("_Btn_BtnWatch"));
  EXPECT_TRUE(log.empty());  // nothing until the video reports
  RunFrames(3);
  // One more video than before the tap, and the same OnActive(-1) call as in the tutorial: the
  // video changes when the boost is granted, not how.
  EXPECT_EQ(lib().videosPlayed(), videos + 1);
  EXPECT_EQ(log, (std::vector<std::string>{"SpeedUp.OnActive(-1)"}));
  EXPECT_FALSE(Listed(UIType::UIAdsTips));
  EXPECT_FALSE(ButtonNode(AdsType::SpeedUp)->activeSelf());
}

// A skipped video is not a refusal: OnClose is not called either, so the slot stays at Show and
// the player can try again.
TEST_F(AdButtonsAfterTutorial, ASkippedVideoClosesTheWindowAndKeepsTheOffer) {
  lib().videoScript = device::VideoScript::CloseWithoutReward;
  ASSERT_TRUE(Open(AdsType::ExpUp));
  ASSERT_TRUE(TapTips("_Btn_BtnWatch"));
  RunFrames(3);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(Listed(UIType::UIAdsTips));
  EXPECT_TRUE(ButtonNode(AdsType::ExpUp)->activeSelf());
}

TEST_F(AdButtonsAfterTutorial, WithNoVideoReadyTheWindowStaysOpenUnderTheToast) {
  lib().facts.videoReady = false;
  ASSERT_TRUE(Open(AdsType::ExpUp));
  ASSERT_TRUE(TapTips("_Btn_BtnWatch"));
  RunFrames(3);
  EXPECT_TRUE(log.empty());
  // Nothing was played or refused, so the offer is still there to confirm once the toast has gone.
  EXPECT_TRUE(Listed(UIType::UIAdsTips));
  EXPECT_EQ(ui()->CurUIType(), UIType::UITip);
}

}  // namespace
