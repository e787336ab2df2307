/*
 * Tests the way of an ad from the request to its handlers, the watch count, the cool-down and the
 * tracked events, then the slot registry and the banner keeper. A request passes through
 * ZuAdsManager to a scripted native library, whose reports come back through the application
 * object as frames run. Tests therefore run at least one frame before they read what a report
 * changed. Fresh rebuilds engine, singletons and library settings, so a case with several parts
 * calls it between them and sets its script or facts afterwards.
 */
#include <gtest/gtest.h>

#include "device/NativeLibrary.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/CallRecord.h"
#include "foundation/CommonEnum.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "platform/AdsManager.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/PBase.h"
#include "platform/QPSound2D.h"
#include "platform/QPApplication.h"
#include "platform/QPUtils.h"
#include "platform/ZuAdsManager.h"
#include "progression/AdsItemBase.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

using namespace testing_support;
using engine::LogLevel;
using Placement = ZuAdsManager::AdsType;

namespace {

class Ads : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Fresh();
  }
  // The order matters: the old engine goes before the singletons are reset, and the settings are
  // in place before the new engine is made. The log capture is cleared after that, so later log
  // checks do not see messages from the rebuild.
  void Fresh(engine::Reachability reach = engine::Reachability::ViaLocalAreaNetwork) {
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    ApplyTestSettings();
    MakeEngine();
    engine::Log::ClearCapture();
    eng().SetReachability(reach);
    // The library's reports are addressed to this object, so without it no handler would run.
    eng().CreateNode("Application")->AddComponent<QPApplication>();
    ads().Init();
    // Whole seconds, as the stored cool-down time keeps them.
    const double fraction = static_cast<double>(eng().Clock().Now().Ticks() % runtime::DateTime::kTicksPerSecond);
    // Moves the clock up to the next full second. If it stands 0.25 s past one, 2,500,000 of
    // 10,000,000 ticks are used and it advances by 0.75 s. Otherwise a time read back from storage
    // would differ from the real one and blur the 34 and 35 second checks.
    if (fraction) eng().Clock().Advance((runtime::DateTime::kTicksPerSecond - fraction) / 1e7);
  }
  ZuAdsManager& ads() { return ZuAdsManager::inst(); }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  // The ad events handed to the tracking client, as "name(action,origin,reason,network)".
  std::vector<std::string> AdEvents() {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the very start, so this is a prefix test that leaves
    // all other tracked events out.
    for (const auto& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind("rewardedVideo(", 0) == 0 || t.rfind("interstitial(", 0) == 0 || t.rfind("banner(", 0) == 0)
        out.push_back(t);
    return out;
  }
  // Gives an empty string when nothing was tracked, so a comparison fails normally instead of
  // reading past an empty list.
  std::string LastAdEvent() {
    auto events = AdEvents();
    return events.empty() ? "" : events.back();
  }
  // Takes the action before the value, while ReportToBridge wants the value first. The frame
  // delivers the report before the caller goes on.
  void Report(int tag, int action, const std::string& value = "") {
    lib().ReportToBridge(tag, value, action);
    RunFrames(1);
  }
  // Handlers that write what ran into `log`.
  struct Probe {
    std::vector<std::string> log;
    // The handler keeps a pointer to this probe, so the probe must outlive every report that can
    // still reach it.
    runtime::Handler Make(const std::string& what) {
      return runtime::Handler::Lambda([this, what] { log.push_back(what); });
    }
  };
  // Without a key the placement's enum name is used, so Play(p) asks for "LevelUp". The handlers
  // are passed as complete, start, close, which is not the order they run in.
  bool Play(Probe& p, Placement placement = Placement::LevelUp, const std::string& key = "") {
    const std::string lock = key.empty() ? ZuAdsManager::EnumName(placement) : key;
    return ads().PlayAdsRewardVideo(lock, placement, p.Make("complete"), p.Make("start"), p.Make("close"));
  }
  // Reads whatever window was opened last, so it has to be checked before anything else opens.
  std::string Toast() { return UIManager::inst()->lastOpenParameter.ToString(); }
};

TEST_F(Ads, VideoFlowTable) {
  struct Case {
    device::VideoScript script;
    std::vector<std::string> handlers;
    int watched;
    // The last event tracked. Its first number is 1 when the video has only started, 2 once it was
    // rewarded and 3 when it was closed without a reward; the second is the origin id, 4 for
    // LevelUp.
    std::string outcome;
  };
  const std::vector<Case> cases = {
      {device::VideoScript::RewardThenClose, {"start", "complete", "close"}, 1, "rewardedVideo(2,4,,ReachableViaLocalAreaNetwork)"},
      {device::VideoScript::CloseWithoutReward, {"start", "close"}, 0, "rewardedVideo(3,4,UserCancel,ReachableViaLocalAreaNetwork)"},
      {device::VideoScript::RewardThenDuplicateClose, {"start", "complete", "close"}, 1, "rewardedVideo(2,4,,ReachableViaLocalAreaNetwork)"},
      {device::VideoScript::StartOnly, {"start"}, 0, "rewardedVideo(1,4,,ReachableViaLocalAreaNetwork)"},
  };
  for (const Case& c : cases) {
    Fresh();
    // Set after Fresh, which puts the library's settings back to their defaults.
    lib().videoScript = c.script;
    Probe p;
    ASSERT_TRUE(Play(p));
    EXPECT_EQ(lib().CallsOf(51).back().parameter, "LevelUp");
    RunFrames(3);
    EXPECT_EQ(p.log, c.handlers) << static_cast<int>(c.script);
    EXPECT_EQ(ads().GetWatchAdsTotalNumber(), c.watched);
    EXPECT_EQ(LastAdEvent(), c.outcome);
    // The key is that of the last play, whether or not the video paid out.
    EXPECT_EQ(ZuAdsManager::NowGetFreeLockKey(), "LevelUp");
  }
  // The duplicated close was turned away.
  Fresh();
  lib().videoScript = device::VideoScript::RewardThenDuplicateClose;
  Probe p;
  Play(p);
  RunFrames(2);
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Warning, "no video playing"));
  EXPECT_EQ(AdEvents().size(), 2u);  // play and complete; the second close is not tracked
}

// The count is kept as text: "41" is read, raised to 42 and written back as "42". Each completed
// video also sends one red dot event that carries the Achievement type.
TEST_F(Ads, ACompletedVideoIsCountedAndSaved) {
  DataManager::inst().SaveData("WatchAdsTotalNumber", "41");
  std::vector<runtime::Box> dots;
  EventManager::inst().AddListener("Flush_Red_Dot_UI", runtime::Handler::Lambda([&](const runtime::Box& b) {
                                     dots.push_back(b);
                                   }));
  Probe p;
  Play(p, Placement::TurntableAmassToken);
  RunFrames(1);
  EXPECT_EQ(ads().GetWatchAdsTotalNumber(), 42);
  std::string stored;
  ASSERT_TRUE(DataManager::inst().GetData("WatchAdsTotalNumber", stored));
  EXPECT_EQ(stored, "42");
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_TRUE(dots[0].IsEnum<CommonEnum::RedDotSystemType>());
  EXPECT_EQ(dots[0].AsEnum<CommonEnum::RedDotSystemType>(), CommonEnum::RedDotSystemType::Achievement);
  EXPECT_EQ(LastAdEvent(), "rewardedVideo(2,5,,ReachableViaLocalAreaNetwork)");
}

// The whole text has to be a number, so "4x" is not read as 4. It counts as 0 with an error in the
// log, and the next increment stores 1 over it.
TEST_F(Ads, AnUnreadableCountIsLoggedAndStartsAgainFromZero) {
  DataManager::inst().SaveData("WatchAdsTotalNumber", "4x");
  EXPECT_EQ(ads().GetWatchAdsTotalNumber(), 0);
  EXPECT_TRUE(LogHas(LogLevel::Error, " <4x>  int 转换失败"));
  ads().AddWatchAdsTotalNumber();
  EXPECT_EQ(ads().GetWatchAdsTotalNumber(), 1);
}

TEST_F(Ads, LateReportsPayNothing) {
  // Silent keeps the library from sending anything by itself, so the test sends the reports by
  // hand. Action 54 starts the video, 53 rewards it and 55 closes it.
  lib().videoScript = device::VideoScript::Silent;
  Probe p;
  Play(p);
  Report(0, 54, "LevelUp");
  Report(0, 55, "LevelUp");  // closed without reward: the play is over
  // The reward and the second close arrive after the play has ended, so neither runs a handler,
  // raises the count or unlocks the key.
  Report(1, 53, "LevelUp");
  Report(1, 55, "LevelUp");
  EXPECT_EQ(p.log, (std::vector<std::string>{"start", "close"}));
  EXPECT_EQ(ads().GetWatchAdsTotalNumber(), 0);
  EXPECT_FALSE(QPUtils::IsRewardVideoInFlight());
  EXPECT_FALSE(QPUtils::IsGetFreeUnlocked("LevelUp"));
  // A report before any play is turned away too.
  Fresh();
  Report(1, 53);
  Report(1, 55);
  EXPECT_EQ(ads().GetWatchAdsTotalNumber(), 0);
}

// The reward goes to the key of the last play, here "MiniGames", and the text in the report is
// ignored. The tag is passed on as reported, so the callback sees 7.
TEST_F(Ads, TheRewardMarkOfTheLastPlayedKeyIsSetWithTheReportedTag) {
  lib().videoScript = device::VideoScript::Silent;
  std::vector<std::pair<std::string, int>> rewards;
  QPUtils::OnGetFreeRewardVideoCallback().Add(this, [&](const std::string& k, int tag) { rewards.emplace_back(k, tag); });
  Probe p;
  Play(p, Placement::MiniGames);
  Report(7, 53, "some other key");
  EXPECT_EQ(rewards, (std::vector<std::pair<std::string, int>>{{"MiniGames", 7}}));
  EXPECT_TRUE(QPUtils::IsGetFreeUnlocked("MiniGames"));
  EXPECT_FALSE(QPUtils::IsGetFreeUnlocked("some other key"));
}

// A new request replaces the stored handlers as a set. The first probe therefore stays empty, and
// all three reports run the handlers of the second.
TEST_F(Ads, OnlyTheLastRequestsHandlersRun) {
  lib().videoScript = device::VideoScript::Silent;
  Probe first, second;
  Play(first, Placement::LevelUp);
  Play(second, Placement::MiniGames);
  Report(0, 54);
  Report(1, 53);
  Report(1, 55);
  EXPECT_TRUE(first.log.empty());
  EXPECT_EQ(second.log, (std::vector<std::string>{"start", "complete", "close"}));
  EXPECT_EQ(QPUtils::s_lastWatchGetFreeLockKey(), "MiniGames");
}

TEST_F(Ads, AVideoThatIsNotReadyShowsAToastAndKeepsTheEarlierHandlers) {
  lib().videoScript = device::VideoScript::Silent;
  Probe earlier, refused;
  Play(earlier);
  lib().facts.videoReady = false;
  // The refusal has to come before the new handlers are stored, or the video still in progress
  // would lose its own.
  EXPECT_FALSE(Play(refused, Placement::Extend));
  EXPECT_EQ(Toast(), "Video is not ready");
  EXPECT_EQ(UIManager::inst()->lastOpenType, UIType::UITip);
  EXPECT_EQ(UIManager::inst()->lastOpenLayer, UILayer::Top);
  EXPECT_EQ(LastAdEvent(), "rewardedVideo(3,7,NotReady,ReachableViaLocalAreaNetwork)");
  // No start was reported, so the log holds just "complete" and "close": the reward does not wait
  // for a start.
  Report(1, 53);
  Report(1, 55);
  EXPECT_EQ(earlier.log, (std::vector<std::string>{"complete", "close"}));
  EXPECT_TRUE(refused.log.empty());

  // Here the device is offline and the video is not ready as well. The network is named as the
  // reason, and the library is not asked to play at all.
  Fresh(engine::Reachability::NotReachable);
  lib().facts.videoReady = false;
  Probe offline;
  EXPECT_FALSE(Play(offline, Placement::SpeedUp));
  EXPECT_EQ(Toast(), "Network failure");
  EXPECT_EQ(LastAdEvent(), "rewardedVideo(3,2,NetworkNotReachable,NotReachable)");
  EXPECT_TRUE(lib().CallsOf(51).empty());
}

// The handlers are optional. The manager raises the count itself, so it reaches 1 with nobody
// listening.
TEST_F(Ads, NullHandlersCompleteWithoutError) {
  EXPECT_TRUE(ads().PlayAdsRewardVideo("Extend", Placement::Extend, nullptr, nullptr, nullptr));
  RunFrames(2);
  EXPECT_EQ(ads().GetWatchAdsTotalNumber(), 1);
}

TEST_F(Ads, TheVideoMutesTheListenerUntilItCloses) {
  lib().videoScript = device::VideoScript::Silent;
  Probe p;
  Play(p);
  Report(0, 54);
  EXPECT_EQ(QPSound2D::ListenerVolume(), 0.0f);
  // Closed without a reward, which must bring the sound back just the same.
  Report(0, 55);
  EXPECT_EQ(QPSound2D::ListenerVolume(), 1.0f);
}

TEST_F(Ads, InterstitialsAreSpacedBy35Seconds) {
  Probe p;
  Play(p);
  RunFrames(1);
  const auto completed = runtime::DateTime::Parse(ads().AdsActiveTime_Interstitial());
  ASSERT_TRUE(completed);
  // Counted from the completed video.
  eng().Clock().Advance(34 - eng().Clock().Now().SecondsSince(*completed));
  EXPECT_FALSE(ads().PlayAdsInterstitial(Placement::Interstitial_CloseUpgradeWindow));
  EXPECT_EQ(LastAdEvent(), "interstitial(3,1,Cooldown,ReachableViaLocalAreaNetwork)");
  EXPECT_TRUE(lib().CallsOf(31).empty());
  // Just one second later the ad is allowed, so the refused request did not start the wait again.
  eng().Clock().Advance(1);
  EXPECT_TRUE(ads().PlayAdsInterstitial(Placement::Interstitial_CloseOfflineWindow));
  EXPECT_EQ(lib().CallsOf(31).size(), 1u);
  RunFrames(1);
  EXPECT_EQ(AdEvents().back(), "interstitial(2,2,,ReachableViaLocalAreaNetwork)");

  // Counted from the last interstitial.
  eng().Clock().Advance(34);
  EXPECT_FALSE(ads().PlayAdsInterstitial(Placement::Interstitial_CloseSwitchChapterLoadingWindow));
  eng().Clock().Advance(1);
  EXPECT_TRUE(ads().PlayAdsInterstitial(Placement::Interstitial_CloseSwitchChapterLoadingWindow));
  EXPECT_EQ(lib().CallsOf(31).size(), 2u);
}

TEST_F(Ads, InterstitialReportsAndRefusals) {
  // Nothing has been shown or stored yet, so the first interstitial needs no wait.
  EXPECT_TRUE(ads().PlayAdsInterstitial(Placement::Interstitial_CloseUpgradeWindow));
  RunFrames(1);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"interstitial(1,1,,ReachableViaLocalAreaNetwork)",
                                                  "interstitial(2,1,,ReachableViaLocalAreaNetwork)"}));
  EXPECT_EQ(QPSound2D::ListenerVolume(), 1.0f);

  // Not ready: a toast, nothing shown.
  Fresh();
  lib().facts.interstitialReady = false;
  EXPECT_FALSE(ads().PlayAdsInterstitial(Placement::Interstitial_CloseOfflineWindow));
  EXPECT_EQ(Toast(), "Video is not ready");
  EXPECT_EQ(LastAdEvent(), "interstitial(3,2,NotReady,ReachableViaLocalAreaNetwork)");

  // A failing interstitial reaches no handler of the game.
  Fresh();
  lib().interstitialScript = device::InterstitialScript::Fail;
  // True means only that the request was accepted. The ad then fails, and not even its play event
  // is tracked.
  EXPECT_TRUE(ads().PlayAdsInterstitial(Placement::Interstitial_CloseOfflineWindow));
  RunFrames(1);
  EXPECT_TRUE(AdEvents().empty());

  // A stored time that does not read blocks until a fresh one is stored.
  Fresh();
  DataManager::inst().SaveData("AdsActiveTime_Interstitial", "yesterday");
  EXPECT_FALSE(ads().CanPlayAdsInterstitial());
  // After this call no entry is left, and without a stored time there is nothing to wait for.
  ads().AdsActiveTime_Interstitial(std::optional<std::string>(""));
  EXPECT_FALSE(DataManager::inst().GetData("AdsActiveTime_Interstitial"));
  EXPECT_TRUE(ads().CanPlayAdsInterstitial());
}

// The text gives the kind of ad: "3" is a rewarded video, "2" an interstitial and "1" a banner,
// while "9" is tracked as nothing. The first two take their origin, 3, from curAdsType; the banner
// reports 1 instead.
TEST_F(Ads, ClickReportsByKind) {
  ads().curAdsType = Placement::ExpUp;
  Report(0, 122, "3");
  Report(0, 122, "2");
  Report(0, 122, "1");
  Report(0, 122, "9");
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"rewardedVideo(4,3,,ReachableViaLocalAreaNetwork)",
                                                  "interstitial(4,3,,ReachableViaLocalAreaNetwork)",
                                                  "banner(4,1,,ReachableViaLocalAreaNetwork)"}));
}

// The position in the list is the placement's number. Placements can share an origin, as 5, 6 and
// 7 all give 5. The ids 1, 2 and 3 come back at 12 to 14, where interstitials are numbered on
// their own.
TEST_F(Ads, OriginIdsOfThePlacements) {
  const std::vector<int> origins = {0, 1, 1, 2, 3, 5, 5, 5, 4, 6, 7, 8, 1, 2, 3, 0};
  for (int i = 0; i < static_cast<int>(origins.size()); ++i)
    EXPECT_EQ(ZuAdsManager::GetOriginId(i), origins[static_cast<std::size_t>(i)]) << i;
}

// ---- the slot registry ----

struct FakeSlot : AdsItemBase {
  FakeSlot(AdsType type, std::vector<std::string>& log) : AdsItemBase(type), log(log) {}
  void Init() override { log.push_back(EnumName(type)); }
  // A reference, so all slots write into one list in the order of their Init calls. The list must
  // still exist whenever Init runs.
  std::vector<std::string>& log;
};

TEST_F(Ads, TheRegistryBuildsItsFourSlotsOnceInOrder) {
  std::vector<std::string> inits;
  int made = 0;
  // Has to be set before the registry builds its slots. The counter shows that two runs of Init
  // still make only four objects, although eight Init calls are logged.
  AdsManager::SetSlotFactory([&](AdsType type) {
    ++made;
    return std::make_shared<FakeSlot>(type, inits);
  });
  AdsManager* registry = AdsManager::inst();
  registry->Init();
  registry->Init();  // every run of Init re-initialises every slot
  EXPECT_EQ(inits, (std::vector<std::string>{"GiftBag", "DirectGetCoinOrToken", "SpeedUp", "ExpUp", "GiftBag",
                                             "DirectGetCoinOrToken", "SpeedUp", "ExpUp"}));
  EXPECT_EQ(made, 4);
  ASSERT_EQ(registry->adsShowObjs.size(), 4u);
  EXPECT_EQ(registry->adsShowObjs[2]->type, AdsType::SpeedUp);
  for (AdsType type : {AdsType::GiftBag, AdsType::DirectGetCoinOrToken, AdsType::SpeedUp, AdsType::ExpUp}) {
    std::shared_ptr<AdsItemBase> slot;
    EXPECT_TRUE(registry->GetAdsControlItem(type, slot));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->type, type);
  }
  // Starts with a real slot, so the null check below proves that a failed lookup clears the
  // result.
  std::shared_ptr<AdsItemBase> none = registry->adsShowObjs[0];
  EXPECT_FALSE(registry->GetAdsControlItem(AdsType::Default, none));
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(LogHas(LogLevel::Error, " 没有 <Default> 广告item类！"));
  // Equal addresses mean that callers share one dictionary and do not each get a copy.
  EXPECT_EQ(&registry->GetAdsControlDic(), &registry->GetAdsControlDic());
}

// The lookup works with no Init call by the test, and all four slots are there after it.
TEST_F(Ads, WithoutAFactoryTheSlotKindsAreUsed) {
  std::shared_ptr<AdsItemBase> slot;
  EXPECT_TRUE(AdsManager::inst()->GetAdsControlItem(AdsType::ExpUp, slot));
  EXPECT_EQ(AdsManager::inst()->GetAdsControlDic().size(), 4u);
}

// ---- the banner keeper ----

TEST_F(Ads, TheBannerIsKeptShownAtItsPosition) {
  auto* keeper = eng().CreateNode("Banner")->AddComponent<PBase>();
  RunFrames(1);
  ASSERT_EQ(lib().CallsOf(12).size(), 1u);
  EXPECT_EQ(lib().CallsOf(12)[0].parameter, "5,-2,-2,0,0,,0,0");
  // Two checks in 150 frames show that the keeper looks at intervals and not on every frame.
  RunFrames(150);  // visible: checked, not shown again
  EXPECT_EQ(lib().CallsOf(12).size(), 1u);
  EXPECT_EQ(lib().CallsOf(36).size(), 2u);
  keeper->mAdPos = CommonAds::AdsPosition::Top;
  keeper->HideAds();
  // Hiding does not bring the banner back at once; the next check finds it gone and shows it
  // again. The new position takes effect with that call, which turns the third field from -2 into
  // -1.
  RunFrames(125);
  ASSERT_EQ(lib().CallsOf(12).size(), 2u);
  EXPECT_EQ(lib().CallsOf(12)[1].parameter, "5,-2,-1,0,0,,0,0");
  keeper->RemoveBanner();
  EXPECT_EQ(lib().CallsOf(35).size(), 1u);
  eng().QueueKeyRelease(engine::Key::Escape);
  // Still in time, because the queued key is handled only when the next frame runs.
  lib().confirmQuit = false;
  RunFrames(1);
  EXPECT_EQ(lib().CallsOf(16).size(), 1u);
  eng().Destroy(keeper->node());
  // Longer than the keeper needed for a check above, so a check that outlived its node would have
  // shown the banner again.
  RunFrames(200);
  EXPECT_EQ(lib().CallsOf(12).size(), 2u);
}

// Leaving a scene that carries the banner keeper stops whatever was still moving or sounding.
TEST_F(Ads, DestroyingTheBannerKeeperStopsEveryTweenAndEverySoundEffect) {
  auto* keeper = eng().CreateNode("Banner")->AddComponent<PBase>();
  engine::Node* box = eng().CreateNode("Box");
  int steps = 0;
  eng().tweens().Float(0, 1, 10, [&steps](float) { ++steps; });
  // Loops without end and would never finish by itself, so only the keeper's removal can bring the
  // tween count to 0.
  eng().tweens().Scale(*box, 2.0f, 10).SetLoops(-1);
  const std::int32_t effect = QPSound2D::PlayEffect(engine::Audio::Of(eng()).LoadClip("Audio/hit"), true, 1.0f, 0);
  RunFrames(2);
  // Makes sure that something was moving and sounding, or the checks after the removal would prove
  // nothing.
  ASSERT_GT(steps, 0);
  ASSERT_TRUE(QPSound2D::IsPlaying(effect));
  eng().Destroy(keeper->node());
  RunFrames(1);
  // Taken after the frame in which the keeper goes, so that steps made up to then do not count
  // against it.
  const int stepsThen = steps;
  const float scaleThen = box->localScale.x;
  RunFrames(30);
  EXPECT_EQ(steps, stepsThen);
  EXPECT_EQ(box->localScale.x, scaleThen);
  EXPECT_EQ(eng().tweens().Count(), 0u);
  EXPECT_FALSE(QPSound2D::IsPlaying(effect));
}

}  // namespace
