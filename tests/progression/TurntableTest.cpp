/*
 * Checks the lucky wheel from the weighted draw to the pay-out. A test opens the window, pins the
 * draw, presses the watch button and runs frames until the rotation ends; only then are tokens or
 * double-income time paid, the pool changed, the spin counted and the result tracked. The pool and
 * spin count live in the chapter manager and the banked time in the gift-bag slot, so tests read
 * them there as well as from the labels. The draw must be pinned before the button is pressed. A
 * last fixture runs the same wheel with no gift-bag slot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "club/ChapterManager.h"
#include "device/NativeLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AdsManager.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/QPUtils.h"
#include "progression/AdsItem_GiftBag.h"
#include "progression/UITurntable.h"
#include "tables/ConfigTurntable.h"
#include "ui/WindowFixture.h"

namespace {

// Ends in a slash because the helpers append a path relative to the window.
constexpr const char* kRoot = "Centre/_UITurntable/_Tsfm_Window/";

class Turntable : public uitest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SettleStart();
  }
  UITurntable* wheel() { return dynamic_cast<UITurntable*>(ui()->GetUIBase(UIType::UITurntable)); }
  // Returns a raw pointer taken from a local shared_ptr, so it is valid only while the ads manager
  // holds the slot itself. It is null when there is no such slot.
  AdsItem_GiftBag* bag() {
    std::shared_ptr<AdsItemBase> slot;
    AdsManager::inst()->GetAdsControlItem(AdsType::GiftBag, slot);
    return dynamic_cast<AdsItem_GiftBag*>(slot.get());
  }
  ChapterManager* cm() { return ChapterManager::inst(); }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  void Open() {
    ui()->OnOpen(UIType::UITurntable, UILayer::Centre,
                 runtime::Box::Enum(CommonEnum::GF_source_Turntable::LeftTop, "LeftTop"));
    RunFrames(15);
  }
  // Every draw of the wheel answers r.
  void PinDraw(std::int32_t r) {
    // The value is captured by copy because the draw source is kept after this call returns. The
    // argument passed to the source is ignored.
    UITurntable::SetDrawSource([r](std::int32_t) { return r; });
  }
  engine::TapResult Tap(const std::string& path) { return toolkit().TapNode(At(kRoot + path)); }
  std::string Text(const std::string& path) {
    engine::Node* n = At(kRoot + path);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->DrawnText() : "<none>";
  }
  bool Active(const std::string& path) {
    engine::Node* n = At(kRoot + path);
    // Tests the whole chain of parents, so a row inside a hidden window counts as inactive.
    return n && n->activeInHierarchy();
  }
  long Tokens() { return std::stol(cm()->GetToken()); }
  // Presses the watch button and lets the video report back.
  void Watch() {
    Tap("Down/_Btn_WatchAds");
    RunFrames(3);
  }
  // 240 frames: at 60 a second, three seconds for the rotation and one to spare.
  void SpinOut() { RunFrames(3 * 60 + 60); }
  std::vector<std::string> Tracked(const std::string& name) {
    std::vector<std::string> out;
    // The opening bracket is part of the prefix, so a name does not also match longer names that
    // begin with it.
    for (const auto& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind(name + "(", 0) == 0) out.push_back(t);
    return out;
  }
};

TEST(TurntableDraw, TheDrawTakesTheFirstSectorWhoseRunningWeightExceedsIt) {
  const auto rows = ConfigTurntable::Lis("turntable");
  struct Case {
    std::int32_t r, sector;
  } cases[] = {{0, 0}, {11, 0}, {12, 1}, {31, 1}, {32, 2}, {89, 6}, {90, 7}, {99, 7}, {100, 0}};
  for (const Case& c : cases) EXPECT_EQ(UITurntable::SectorOf(rows, c.r), c.sector) << c.r;
}

TEST_F(Turntable, APaidVideoSpinsTheWheelThatPaysOnceWhenTheRotationEnds) {
  Open();
  ASSERT_TRUE(wheel()->IsInitialised());
  EXPECT_EQ(Text("Turntable/_Anim_DiamondBox/_Tsfm_TokenPool/_Text_JackpotValue"), "10");
  EXPECT_EQ(Text("Turntable/_Tsfm_Turntable/Item2/Text"), "+20");
  EXPECT_EQ(Text("Turntable/_Tsfm_Turntable/Item1/Text"), "30min");
  PinDraw(12);  // the 20-token sector
  const long tokens = Tokens();
  const int videos = lib().videosPlayed();
  Watch();
  EXPECT_EQ(lib().videosPlayed(), videos + 1);
  EXPECT_TRUE(wheel()->IsSpinning());
  // The video's reward starts the rotation but pays nothing yet. The balance is checked again 60
  // frames on, still in mid-spin.
  EXPECT_EQ(Tokens(), tokens);
  RunFrames(60);
  EXPECT_EQ(Tokens(), tokens);
  SpinOut();
  EXPECT_FALSE(wheel()->IsSpinning());
  EXPECT_EQ(Tokens(), tokens + 20);
  // The pool starts at 10 and this sector adds 10, whichever prize is paid.
  EXPECT_DOUBLE_EQ(cm()->GetTokenPoolValue(), 20);
  EXPECT_EQ(cm()->GetTurntableTotalNumber(), 1);
  EXPECT_EQ(bag()->GetWatchNumber(), 1);
  EXPECT_EQ(Tracked("spinResult"), (std::vector<std::string>{"spinResult(1,2,1,20,0)"}));
  // Five turns and one sector: sector 1 rests under the pointer.
  const engine::Quaternion want = engine::Quaternion::Euler(0, 0, -45);
  const engine::Quaternion got = At(std::string(kRoot) + "Turntable/_Tsfm_Turntable")->localRotation;
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::fabs(got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w), 1.0, 1e-4);
  // The pool label moved with the box animation.
  EXPECT_EQ(Text("Turntable/_Anim_DiamondBox/_Tsfm_TokenPool/_Text_JackpotValue"), "20");
  // Nothing more is paid afterwards.
  RunFrames(600);
  EXPECT_EQ(Tokens(), tokens + 20);
}

TEST_F(Turntable, ACancelledVideoDoesNotSpin) {
  Open();
  // Set before the press, so the video closes without granting its reward. No spin, no count, and
  // the pool stays at its starting 10.
  lib().videoScript = device::VideoScript::CloseWithoutReward;
  const long tokens = Tokens();
  Watch();
  SpinOut();
  EXPECT_FALSE(wheel()->IsSpinning());
  EXPECT_EQ(Tokens(), tokens);
  EXPECT_EQ(cm()->GetTurntableTotalNumber(), 0);
  EXPECT_DOUBLE_EQ(cm()->GetTokenPoolValue(), 10);
}

// The lock belongs to the running spin, not to the open window. A press during the spin shows a
// tip and plays no video, even after closing and reopening, and one pay-out follows. Once the
// wheel has stopped, a press plays a video again.
TEST_F(Turntable, NoSecondSpinWhileOneTurnsEvenAfterReopening) {
  Open();
  PinDraw(12);
  Watch();
  ASSERT_TRUE(wheel()->IsSpinning());
  const int videos = lib().videosPlayed();
  Watch();
  EXPECT_EQ(lib().videosPlayed(), videos);
  EXPECT_EQ(ui()->lastOpenType, UIType::UITip);
  EXPECT_EQ(ui()->lastOpenParameter.ToString(), "Too many clicks!");
  // Closing during the spin neither stops it nor unlocks the wheel.
  Tap("_Btn_Back");
  RunFrames(15);
  Open();
  Watch();
  EXPECT_EQ(lib().videosPlayed(), videos);
  // Taken while the first spin is still turning, so the later gain of 20 shows that it was paid
  // once and survived the closing.
  const long tokens = Tokens();
  SpinOut();
  EXPECT_EQ(Tokens(), tokens + 20);
  EXPECT_EQ(cm()->GetTurntableTotalNumber(), 1);
  Watch();
  EXPECT_EQ(lib().videosPlayed(), videos + 1);
}

TEST_F(Turntable, ThePoolIsWonWithoutADrawOnceItHoldsTwoHundred) {
  // The starting 10 plus 180 is 190, just under the limit.
  cm()->AddTokenPool(180);  // 190: the draw decides
  Open();
  PinDraw(0);
  Watch();
  SpinOut();
  EXPECT_DOUBLE_EQ(cm()->GetTokenPoolValue(), 200);
  // Draw 0 is the 30-minute sector, 1800 seconds. The tolerance covers time that runs down while
  // the frames play.
  EXPECT_NEAR(bag()->GetSurplusActiveTime(), 1800, 5);
  const long tokens = Tokens();
  Watch();
  SpinOut();
  // The draw is still pinned to 0, which would give minutes. Paying 200 tokens shows that the full
  // pool overrides it, and the pool then returns to 10.
  EXPECT_EQ(Tokens(), tokens + 200);
  EXPECT_DOUBLE_EQ(cm()->GetTokenPoolValue(), 10);
  EXPECT_EQ(Tracked("spinResult").back(), "spinResult(2,2,3,200,0)");
}

TEST_F(Turntable, EverySpinGrowsThePoolByTheWholeTokensOfItsSector) {
  struct Case {
    // Fractions are dropped, not rounded: 10.75 adds 10, 9.99 adds 9 and 0.5 adds nothing.
    float accumulateValue;
    double grows;
  } cases[] = {{10, 10}, {10.75f, 10}, {9.99f, 9}, {0.5f, 0}};
  for (const Case& c : cases) {
    ConfigTurntable row;
    row.areaType = "ImmediateGet";
    row.targetValue = 20;
    row.accumulateValue = c.accumulateValue;
    // The item receives the address of the local row, so the row must outlive it. Both end with
    // the loop pass.
    UITurntable::Item item(nullptr, &row);
    const double before = cm()->GetTokenPoolValue();
    bool effect = false;
    item.OnClick(CommonEnum::GF_source_Turntable::LeftTop, effect);
    EXPECT_DOUBLE_EQ(cm()->GetTokenPoolValue() - before, c.grows) << c.accumulateValue;
  }
}

TEST_F(Turntable, TimeSectorsBankDoubleIncomeUpToTheCap) {
  // 20000 seconds banked plus 180 minutes, 10800 seconds, would be 30800. The cap holds it at
  // 21600, six hours.
  bag()->OnActive(20000);
  Open();
  PinDraw(85);  // 180 minutes
  Watch();
  SpinOut();
  // Capped at the moment of the pay-out; it has run down for a second since.
  EXPECT_NEAR(bag()->GetSurplusActiveTime(), 21600, 1.5);
  EXPECT_EQ(bag()->state, AdsState::Active);
  auto* bar = At(std::string(kRoot) + "Down/_Tsfm_Time/_Img_Bar")->GetComponent<engine::Image>();
  EXPECT_NEAR(bar->fillAmount(), 1, 1e-4);
  // A little time has already run down, so the label reads just under six hours, while the bar is
  // still full within its tolerance.
  EXPECT_EQ(Text("Down/_Tsfm_Time/_Text_Time").substr(0, 5), "5h59m");
  EXPECT_EQ(Tracked("spinResult").back(), "spinResult(1,2,2,0,180)");
}

TEST_F(Turntable, TheWatchRowCountsSpinsOffersTheGiftThenWaitsADay) {
  Open();
  const char* dots = "Down/DownBg/_Tsfm_DownType_WatchAds/_Tsfm_WatchNumber_Content/Dot";
  auto filled = [&] {
    int n = 0;
    // The dot nodes are numbered from 1. A filled dot is recognised by its sprite name.
    for (int i = 1; i <= 5; ++i)
      if (At(std::string(kRoot) + dots + std::to_string(i))->GetComponent<engine::Image>()->spriteName() ==
          "yuandian02")
        ++n;
    return n;
  };
  EXPECT_EQ(filled(), 0);
  for (int i = 1; i <= 4; ++i) {
    // Counts a spin directly, without playing one. The dots must follow at once, as no frame is
    // run in between.
    bag()->OnAddNumber_WatchNumber();
    EXPECT_EQ(filled(), i);
  }
  EXPECT_TRUE(Active("Down/DownBg/_Tsfm_DownType_WatchAds"));
  // The fifth spin does not show a fifth dot: the row is replaced by the one with the gift button.
  bag()->OnAddNumber_WatchNumber();
  EXPECT_TRUE(Active("Down/DownBg/_Tsfm_DownType_Get"));
  EXPECT_FALSE(Active("Down/DownBg/_Tsfm_DownType_WatchAds"));
  const long tokens = Tokens();
  Tap("Down/DownBg/_Tsfm_DownType_Get/_Btn_GetGiftBag");
  RunFrames(1);
  EXPECT_EQ(Tokens(), tokens + 50);
  EXPECT_TRUE(Active("Down/DownBg/_Tsfm_DownType_CD"));
  EXPECT_FALSE(Active("Down/DownBg/_Tsfm_DownType_Get"));
  EXPECT_EQ(Text("Down/DownBg/_Tsfm_DownType_CD/_Text_NotWatchAds"), "Claim diamonds again tomorrow.");
  // One frame has passed since the claim, so the day left is already short of 24 hours.
  EXPECT_EQ(Text("Down/DownBg/_Tsfm_DownType_CD/_Text_WatchAdsNumberCdDate"), "23h 59m");
  // Spins during the cool-down still count; the day's end clears them and the dots return.
  bag()->OnAddNumber_WatchNumber();
  RunFrames(1);
  EXPECT_TRUE(Active("Down/DownBg/_Tsfm_DownType_CD"));
  // 145 steps of 600 seconds make 87000 seconds, just past the 86400 of a day.
  for (int i = 0; i < 145; ++i) RunFrames(1, 600);
  EXPECT_TRUE(Active("Down/DownBg/_Tsfm_DownType_WatchAds"));
  EXPECT_EQ(filled(), 0);
}

TEST_F(Turntable, TheCoolDownShowsHoursAndMinutesWithinADay) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{86400, "0h 0m"}, {86399.9, "23h 59m"}, {3725, "1h 2m"}, {59.9, "0h 0m"}};
  for (const Case& c : cases) EXPECT_EQ(UITurntable::CdDateText(c.seconds), c.text) << c.seconds;
}

// Without a gift-bag slot the window opens bare, and a spin still pays and counts.
class TurntableWithoutGiftBag : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The factory must be in place before Boot, so that no gift-bag slot is made at start. Other
    // slot types are built as usual.
    AdsManager::SetSlotFactory([](AdsType type) -> std::shared_ptr<AdsItemBase> {
      return type == AdsType::GiftBag ? nullptr : MakeAdsItem(type);
    });
    pastTutorial = true;
    Boot();
    RunFrames(130);
  }
};

TEST_F(TurntableWithoutGiftBag, SpinsPayWithoutTheSlot) {
  UIManager::inst()->OnOpen(UIType::UITurntable, UILayer::Centre,
                            runtime::Box::Enum(CommonEnum::GF_source_Turntable::RightDown, "RightDown"));
  RunFrames(15);
  auto* w = dynamic_cast<UITurntable*>(UIManager::inst()->GetUIBase(UIType::UITurntable));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->adsItem, nullptr);
  for (std::int32_t r : {0, 12}) {  // a time sector, then a token sector
    UITurntable::SetDrawSource([r](std::int32_t) { return r; });
    eng().ui().TapNode(UIManager::inst()->GetTransform()->Find(std::string(kRoot) + "Down/_Btn_WatchAds"));
    // The same 243 frames as Watch and SpinOut together, so each spin has ended before the next
    // press.
    RunFrames(3 * 60 + 63);
  }
  EXPECT_EQ(ChapterManager::inst()->GetTurntableTotalNumber(), 2);
  // Each of the two spins adds 10 to the starting 10, although the time sector has no slot in
  // which to bank its minutes.
  EXPECT_DOUBLE_EQ(ChapterManager::inst()->GetTokenPoolValue(), 30);
}

}  // namespace
