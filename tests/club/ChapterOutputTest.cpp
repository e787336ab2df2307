#include <gtest/gtest.h>

#include "ClubFixture.h"
#include "club/ConsumerManager.h"
#include "foundation/AbTest.h"
#include "foundation/CallRecord.h"
#include "foundation/GameManager.h"
#include "runtime/Decimal.h"
#include "ui/UIManager.h"

using namespace club_testing;
using testing_support::CallIndex;
using testing_support::Calls;

namespace {

// Chapter 1 on a fresh install: visit value 11, two student types unlocked
// (22 coins a visit between them), training time 20 s, one device, an empty
// vending machine, and an offline cap of 3600 s from the locked offline
// tutor's level-0 bonus of 60 minutes.
class Output : public ClubTest {
 protected:
  ChapterControl* c() { return chapter("chapter:1"); }
  void FinishTutorial() {
    Store("IsCompleteAllGuide", "True");
    Restart();
    RunFrames(1);
  }
  // The offline window opened since the last departure, "Window,Layer(parameter)", or "".
  std::string OfflineWindow() {
    UIManager* ui = UIManager::inst();
    const std::string name = EnumName(ui->lastOpenType);
    if (name.find("UIOfflineEarnings") == std::string::npos) return "";
    return name + "," + EnumName(ui->lastOpenLayer) + "(" + ui->lastOpenParameter.ToString() + ")";
  }
  // Leaves at a whole second and comes back `seconds` later.
  void Away(double seconds) {
    const runtime::DateTime left = runtime::DateTime::FromParts(2026, 3, 14, 10, 0, 0);
    c()->StartOfflineEarnings(left);
    Calls().clear();
    UIManager::inst()->lastOpenType = UIType::Default;
    c()->EndOfflineEarnings(left.AddSeconds(seconds));
  }
};

TEST_F(Output, OneVisitAndTheTrainingTime) {
  std::optional<std::string> out;
  EXPECT_TRUE(c()->GetCurOutput(std::optional<std::string>("0.5"), out));
  EXPECT_EQ(out, "16.5");
  EXPECT_TRUE(c()->GetCurOutput(std::optional<std::string>("0.00"), out));
  EXPECT_EQ(out, "11.00");
  EXPECT_FALSE(c()->GetCurOutput(std::optional<std::string>("half"), out));
  EXPECT_TRUE(Logged("转化失败 <half>"));
  std::string plain;
  EXPECT_TRUE(c()->GetCurOutput(std::string("1"), plain));
  EXPECT_EQ(plain, "22");

  EXPECT_EQ(c()->GetOtherValue_UseDeviceTime(), 20.0f);  // 1 / (0.05 x (0 + 1 + 0))
}

TEST_F(Output, OutputPerSecondAndTheWorldMapFigure) {
  EXPECT_EQ(c()->GetOutput(), "0.55");  // (22 / 2) / 20 x 1 + 0 / 10
  EXPECT_EQ(c()->GetSpecifiedOutput("chapter:1"), "0.55");
  EXPECT_EQ(chapter("chapter:2")->GetVendingOtherValue(), "0");  // locked
  EXPECT_TRUE(Logged(" <chapter:2> "));
}

TEST_F(Output, AnUndefinedTermOfTheOutputCountsAsZero) {
  ConsumerManager::inst()->GetControlAttributes();
  ConsumerManager::inst()->UnlockConsumer().clear();  // no student type: A / n has no value
  EXPECT_EQ(c()->GetOutput(), "0");
  EXPECT_EQ(c()->GetSpecifiedOutput("chapter:1"), "0");
}

TEST_F(Output, UnreadableAttributeValuesFallBackAsTheyShould) {
  // The value cached for the attribute's current level is what the chapter reads.
  auto set = [this](const char* uid, const char* text) {
    Chapter::AttributeBase* a = c()->GetAttribute(uid);
    a->GetOtherValue();
    a->otherValue.value = std::string(text);
  };
  set("102", "fast");
  EXPECT_EQ(c()->GetOtherValue_UseDeviceTime(), 1.0f);
  EXPECT_TRUE(Logged("<chapter id :chapter:1> <fast>  -- !!!"));
  EXPECT_EQ(c()->GetOutput(), "11");  // (22 / 2) / 1 x 1

  set("102", "0");  // an endless training time: no visit term
  EXPECT_EQ(c()->GetOutput(), "0");

  set("102", "0.05");
  c()->vendingOutputTimeBase = "0";  // a vending time base of 0: no vending term
  c()->GetAttribute("3")->isUnlock = true;
  set("3", "30");
  EXPECT_EQ(c()->GetVendingOtherValue(), "30.00");
  EXPECT_EQ(c()->GetOutput(), "0.55");
  c()->vendingOutputTimeBase = "10";
  EXPECT_EQ(c()->GetOutput(), "3.55");

  set("5", "much");
  EXPECT_EQ(c()->GetVendingOtherValue(), std::nullopt);
  EXPECT_TRUE(Logged(" otherValue <much> 0.0 为什么转化失败了！？"));
  EXPECT_EQ(c()->GetOutput(), "0.55");
}

TEST_F(Output, VendingFillTimeGrowsToItsMaximum) {
  const double start = c()->GetVendingOtherValueTime_ShowTime();
  const double max = c()->GetVendingActive_ShowTimeMax();
  ASSERT_LT(start + 10.0, max);
  c()->ActiveVendingDateTime();
  EXPECT_EQ(c()->GetVendingOtherValueTime(), start);
  eng().Clock().Advance(10.0);
  EXPECT_EQ(c()->GetVendingOtherValueTime(), start + 10.0);
  eng().Clock().Advance(1e7);
  EXPECT_EQ(c()->GetVendingOtherValueTime(), max);
}

TEST_F(Output, BeforeTheTutorialEndsNoStampIsRecorded) {
  RunFrames(1);
  Away(3600);
  EXPECT_EQ(Stored("OfflinEarningTimechapter:1"), "<none>");
  EXPECT_EQ(OfflineWindow(), "");
  EXPECT_TRUE(Logged("<OfflinEarningTimechapter:1> -- >> 没有离线收益的戳记录！"));
}

TEST_F(Output, AwayAtLeastFiveMinutesOpensTheWindow) {
  FinishTutorial();
  Away(299);
  EXPECT_EQ(OfflineWindow(), "");
  Away(300);
  EXPECT_EQ(OfflineWindow(), "UIOfflineEarningsPopWindow,Centre(8.2500:300)");
}

TEST_F(Output, TheAwayTimeIsCappedByTheOfflineTutor) {
  FinishTutorial();
  EXPECT_EQ(c()->GetOfflinTimeMax(), 3600.0);  // locked: its level-0 value counts
  Away(10 * 3600);
  EXPECT_EQ(OfflineWindow(), "UIOfflineEarningsPopWindow,Centre(99.0000:3600)");
  EXPECT_TRUE(Logged("<color=red>显示离线收益</color>：<OfflinEarningTimechapter:1>  DateTime：<99.0000>"));
}

TEST_F(Output, GroupBGetsTheCardDrawWindow) {
  FinishTutorial();
  AbTest::SaveData_AbTestType(ABTestType::B);
  Away(600);
  EXPECT_EQ(OfflineWindow(), "UIOfflineEarningsPopWindowDrawCard,Centre(16.5000:600)");
}

TEST_F(Output, OneAbsenceIsPaidOnceAndKeptUntilPaid) {
  FinishTutorial();
  eng().QueueFocus(false);
  RunFrames(1);
  const runtime::DateTime left = GameManager::inst()->GetCurDateTime();
  const std::string stamp = left.ToString();
  EXPECT_EQ(Stored("OfflinEarningTimechapter:1"), stamp);
  EXPECT_TRUE(Logged("<color=red>记录离线 时间戳</color>：<OfflinEarningTimechapter:1>  DateTime：<" + stamp + ">"));
  eng().Clock().Advance(1200);
  eng().QueueFocus(true);
  RunFrames(1);
  const std::string offer = OfflineWindow();
  EXPECT_EQ(offer, "UIOfflineEarningsPopWindow,Centre(33.001375:1200.05)");
  EXPECT_EQ(Stored("OfflinEarningTimechapter:1"), stamp);  // until it is paid

  // A second focus report opens nothing.
  UIManager::inst()->lastOpenType = UIType::Default;
  c()->EndOfflineEarnings(left.AddSeconds(1300));
  EXPECT_EQ(OfflineWindow(), "");

  // The game killed with the window open: the next run offers the same absence.
  engine_.reset();
  foundation::SingletonRegistry::Reset();
  testing_support::ApplyTestSettings();
  engine::Log::ClearCapture();
  BootOptions o;
  o.prefs = std::make_unique<SharedPrefs>(store_);
  o.clockStart = left.AddSeconds(1200);
  Boot(std::move(o));
  RunFrames(1);
  EXPECT_TRUE(Logged("<color=red>显示离线收益</color>：<OfflinEarningTimechapter:1>  DateTime：<33.001375>"));
  // Paid: the stamp goes with the pay, and nothing more is offered.
  c()->GetOfflineEarning(OfflineEarningType::Common, std::string("33.0000"));
  EXPECT_EQ(Stored("OfflinEarningTimechapter:1"), "<none>");
  UIManager::inst()->lastOpenType = UIType::Default;
  c()->EndOfflineEarnings(left.AddSeconds(1200));
  EXPECT_EQ(OfflineWindow(), "");

  // A departure while the window is still open is a new absence: paying the old offer keeps it.
  Away(3600);
  const std::string later = left.AddSeconds(7200).ToString();
  Store("OfflinEarningTimechapter:1", later);
  c()->GetOfflineEarning(OfflineEarningType::Common, std::string("99.0000"));
  EXPECT_EQ(Stored("OfflinEarningTimechapter:1"), later);

  // A stamp below five minutes is used up at once.
  Store("OfflinEarningTimechapter:1", GameManager::inst()->GetCurDateTime().AddSeconds(-299).ToString());
  c()->EndOfflineEarnings(GameManager::inst()->GetCurDateTime());
  EXPECT_EQ(Stored("OfflinEarningTimechapter:1"), "<none>");
}

TEST_F(Output, AnUnreadableStampIsLoggedAndDropped) {
  FinishTutorial();
  Store("OfflinEarningTimechapter:1", "yesterday");
  Calls().clear();
  UIManager::inst()->lastOpenType = UIType::Default;
  c()->EndOfflineEarnings(GameManager::inst()->GetCurDateTime());
  EXPECT_TRUE(Logged("<yesterday> -- >> 时间戳转化失败！"));
  EXPECT_EQ(OfflineWindow(), "");
}

TEST_F(Output, CollectedEarningsArePaidAsCoins) {
  c()->GetOfflineEarning(OfflineEarningType::Ads, std::string("99.0000"));
  EXPECT_EQ(c()->GetCoin(), "99.0000");
  c()->GetOfflineEarning(OfflineEarningType::Common, std::string());
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Error, " 传入的离线收益数值不可为空~ "));
  EXPECT_EQ(c()->GetCoin(), "99.0000");
  EXPECT_EQ(Stored("ChapterCurCoinValuechapter:1"), "99.0000");
}

}  // namespace
