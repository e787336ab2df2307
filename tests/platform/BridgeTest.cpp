/*
 * Tests the exchange between the native library and the game in both directions. A report is one
 * string of tag, value and code, parted by "#$#" and sent by name to the application object, which
 * acts on it in the next frame; the code decides whether it quits, changes the volume, feeds a
 * callback list or goes to the fallback. The other way, QPUtils calls reach a simulated library
 * that records them and answers from its facts. SetUp creates the application object first, since
 * reports need a receiver.
 */
#include <gtest/gtest.h>

#include "device/NativeLibrary.h"
#include "engine/Log.h"
#include "foundation/Singleton.h"
#include "platform/QPSound2D.h"
#include "platform/QPApplication.h"
#include "platform/QPUtils.h"
#include "support/GameFixture.h"

using namespace testing_support;
using engine::LogLevel;

namespace {

// Keeps the events in the order they arrive and does not call the base class, so a test can
// compare the whole sequence.
class RecordingApp : public QPApplication {
 public:
  void OnMoreGameEvent(MoreGameEvent e) override { events.push_back(e); }
  std::vector<MoreGameEvent> events;
};

// A receiver that asked for one broadcast name.
class Receiver : public engine::Component {
 public:
  // Accepts any name, so a broadcast that should have been held back would show up in the list.
  bool OnMessage(std::string_view method, const std::string& argument) override {
    got.push_back(std::string(method) + "(" + argument + ")");
    return true;
  }
  std::vector<std::string> got;
};

class Bridge : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app = eng().CreateNode("Application")->AddComponent<RecordingApp>();
  }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  // A report of the native library, delivered at the start of the next frame.
  void Report(const std::string& message) {
    // The name must be the one the application object takes for itself, or the report finds no
    // receiver.
    lib().SendRaw("_VKLibraryBridge_", "Native_Callback", message);
    RunFrames(1);
  }
  RecordingApp* app = nullptr;
};

// The node is created as "Application" and renamed by its component. Without the new name the
// library's reports could not find it.
TEST_F(Bridge, TheApplicationObjectTakesTheBridgeName) {
  EXPECT_EQ(app->node()->name(), "_VKLibraryBridge_");
  EXPECT_EQ(QPApplication::AppInstance(), app);
  EXPECT_TRUE(app->node()->persistent());
}

// "0#$##$#16" splits into "0", an empty value and "16", and code 16 quits. Tag and code must be
// plain decimal numbers: spaces, "0x10", an empty field or 99999999999, which does not fit a
// 32-bit int, spoil the message. So do two or four fields. A negative tag such as -3 is fine.
TEST_F(Bridge, MessagesSplitIntoExactlyThreeFieldsKeepingEmptyOnes) {
  struct Case {
    const char* message;
    bool quits;
  };
  for (const Case& c : {Case{"0#$##$#16", true}, Case{"-3#$#any text#$#16", true}, Case{"#$##$#16", false},
                        Case{"0#$#16", false}, Case{"0#$#a#$#b#$#16", false}, Case{"0#$##$#16#$#", false},
                        Case{" 0#$##$#16", false}, Case{"0#$##$#16 ", false}, Case{"0#$##$#0x10", false},
                        Case{"99999999999#$##$#16", false}, Case{"0#$##$#", false}, Case{"", false}}) {
    // A new engine for each message, so that a quit asked for by one case cannot be seen in the
    // next.
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    ApplyTestSettings();
    MakeEngine();
    app = eng().CreateNode("Application")->AddComponent<RecordingApp>();
    engine::Log::ClearCapture();
    Report(c.message);
    EXPECT_EQ(eng().QuitRequested(), c.quits) << c.message;
    // A refused message must leave a warning, and an accepted one must not.
    EXPECT_EQ(engine::Log::HasContaining(LogLevel::Warning, "Native_Callback"), !c.quits) << c.message;
  }
}

TEST_F(Bridge, EveryTableCodeIsConsumedAndOthersReachTheFallback) {
  std::vector<std::pair<int, std::string>> fallback;
  // Registers the fallback as a side effect of an ordinary native call.
  QPUtils::CallAction_Void_Callback(7, 11, "p", [&](int tag, const std::string& v) { fallback.emplace_back(tag, v); });
  // The value is "1" because some codes read it as a number, as 122 does with the kind of ad.
  for (int code : {68, 69, 70, 74, 81, 84, 87, 91, 94, 95, 109, 119, 120, 121, 122, 131, 999, 7002, 7003})
    Report("5#$#1#$#" + std::to_string(code));
  EXPECT_TRUE(fallback.empty());
  Report("5#$#free text#$#4242");
  ASSERT_EQ(fallback.size(), 1u);
  EXPECT_EQ(fallback[0], std::make_pair(5, std::string("free text")));
  // The events came from codes in the loop above, so their order follows the order of that list.
  EXPECT_EQ(app->events, (std::vector<QPApplication::MoreGameEvent>{QPApplication::MoreGameEvent::Show,
                                                                      QPApplication::MoreGameEvent::Close,
                                                                      QPApplication::MoreGameEvent::Selected}));
}

TEST_F(Bridge, TheFallbackSlotIsReplacedByEveryCallbackCall) {
  int calls = 0;
  QPUtils::CallAction_Void_Callback(7, 1, "", [&](int, const std::string&) { ++calls; });
  // Passing null empties the slot and does not leave the earlier callback in place.
  QPUtils::CallAction_Void_Callback(7, 2, "", nullptr);
  Report("1#$#x#$#4242");
  EXPECT_EQ(calls, 0);
  Report("1#$#x#$#4242");  // no fallback: nothing at all
  EXPECT_FALSE(eng().QuitRequested());
  ASSERT_EQ(lib().CallsOf(7).size(), 2u);
  EXPECT_EQ(lib().CallsOf(7)[1].callbackTag, 2);
  EXPECT_EQ(lib().CallsOf(7)[1].kind, device::NativeCallKind::VoidCallback);
}

// The codes use the fields differently. 91 hands over the tag as the credits, 999 turns tag 1 or 0
// into the success flag and passes the text along, and 122 reads the kind from the text, where
// "3x" does not count as 3.
TEST_F(Bridge, CallbackListsGetTheReportedValues) {
  std::vector<std::string> seen;
  QPUtils::OnOfferwallCallback().Add(this, [&](int credits) { seen.push_back("offerwall " + std::to_string(credits)); });
  QPUtils::OnShareResultCallback().Add(this, [&](bool ok, const std::string& v) {
    seen.push_back(std::string("share ") + (ok ? "ok " : "failed ") + v);
  });
  QPUtils::onAdsClick().Add(this, [&](int kind) { seen.push_back("click " + std::to_string(kind)); });
  QPUtils::onInterstitialFail().Add(this, [&] { seen.push_back("interstitial failed"); });
  Report("40#$#x#$#91");
  Report("1#$#posted#$#999");
  Report("0#$#posted#$#999");
  Report("0#$#3#$#122");
  Report("0#$#3x#$#122");  // malformed kind: logged, consumed, nobody called
  Report("0#$##$#121");
  EXPECT_EQ(seen, (std::vector<std::string>{"offerwall 40", "share ok posted", "share failed posted", "click 3",
                                            "interstitial failed"}));
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Warning, "ad click kind"));
  // Entries are removed by the owner they were added with, so the click sent next adds no sixth
  // line.
  QPUtils::onAdsClick().Remove(this);
  Report("0#$#2#$#122");
  EXPECT_EQ(seen.size(), 5u);
}

// There are two pairs of codes with the same effect: 94 and 119 mute, 95 and 120 restore the full
// volume.
TEST_F(Bridge, SoundReportsMoveTheListenerVolume) {
  Report("0#$##$#94");
  EXPECT_EQ(QPSound2D::ListenerVolume(), 0.0f);
  Report("0#$##$#95");
  EXPECT_EQ(QPSound2D::ListenerVolume(), 1.0f);
  Report("0#$##$#119");
  EXPECT_EQ(QPSound2D::ListenerVolume(), 0.0f);
  Report("0#$##$#120");
  EXPECT_EQ(QPSound2D::ListenerVolume(), 1.0f);
}

TEST_F(Bridge, BroadcastReachesOnlyRegisteredReceivers) {
  auto* wanted = eng().CreateNode("Wanted")->AddComponent<Receiver>();
  auto* other = eng().CreateNode("Other")->AddComponent<Receiver>();
  QPUtils::AddBroadcastReceiver("OnNotification", wanted);
  // Only the first comma separates, so the receiver gets "a,b" as a single argument.
  Report("0#$#OnNotification,a,b#$#56");
  Report("0#$#OnNotification,#$#56");
  // A report cannot call a method merely by naming it: with no receiver registered under that name
  // there is a warning and nothing runs.
  Report("0#$#Quit,now#$#56");  // no receiver registered for it
  Report("0#$#NoComma#$#56");   // no name and parameter: nothing
  EXPECT_EQ(wanted->got, (std::vector<std::string>{"OnNotification(a,b)", "OnNotification()"}));
  EXPECT_TRUE(other->got.empty());
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Warning, "no receiver registered for <Quit>"));
  EXPECT_FALSE(eng().QuitRequested());
  QPUtils::RemoveBroadcastReceiver("OnNotification", wanted);
  Report("0#$#OnNotification,c#$#56");
  EXPECT_EQ(wanted->got.size(), 2u);
}

TEST_F(Bridge, BackgroundAndForegroundAreReachableByName) {
  int background = 0, foreground = 0;
  QPApplication::onApplicationDidEnterBackground().Add(this, [&] { ++background; });
  QPApplication::onApplicationWillEnterForeground().Add(this, [&] { ++foreground; });
  // Sent straight to the method by name, without the three-field message, and delivered once a
  // frame runs.
  eng().SendMessage("_VKLibraryBridge_", "ApplicationDidEnterBackground", "");
  eng().SendMessage("_VKLibraryBridge_", "ApplicationWillEnterForeground", "");
  eng().SendMessage("_VKLibraryBridge_", "ApplicationWillEnterForeground", "");
  RunFrames(1);
  EXPECT_EQ(background, 1);
  EXPECT_EQ(foreground, 2);
}

// The key never quits by itself; it only makes the library ask. With confirmQuit off the question
// is recorded and nothing follows. With it on, the first frame handles the key and the second
// delivers the confirmation.
TEST_F(Bridge, TheMenuKeyAsksTheLibraryToConfirmTheQuit) {
  lib().confirmQuit = false;
  RunFrames(1);
  eng().QueueKeyRelease(engine::Key::Menu);
  RunFrames(2);
  ASSERT_EQ(lib().CallsOf(16).size(), 1u);
  EXPECT_FALSE(eng().QuitRequested());
  lib().confirmQuit = true;
  eng().QueueKeyRelease(engine::Key::Menu);
  RunFrames(2);  // the library's confirmation arrives as report 16
  EXPECT_TRUE(eng().QuitRequested());
}

// Wi-Fi counts as a network too, while a carrier connection answers "Y" only to the general query.
// The boolean helpers must agree with the text answers.
TEST_F(Bridge, TheLibraryAnswersQueriesFromTheDeviceFacts) {
  struct Case {
    engine::Reachability reach;
    const char* any;
    const char* wifi;
  };
  for (const Case& c : {Case{engine::Reachability::NotReachable, "N", "N"},
                        Case{engine::Reachability::ViaCarrierDataNetwork, "Y", "N"},
                        Case{engine::Reachability::ViaLocalAreaNetwork, "Y", "Y"}}) {
    eng().SetReachability(c.reach);
    EXPECT_EQ(QPUtils::CallAction_Retstr(64, ""), c.any);
    EXPECT_EQ(QPUtils::CallAction_Retstr(104, ""), c.wifi);
    EXPECT_EQ(QPUtils::IsNetworkAvailable(), std::string(c.any) == "Y");
    EXPECT_EQ(QPUtils::IsWifiNetworkAvailable(), std::string(c.wifi) == "Y");
  }
  // Only the listed keys are not ready; any other key still is.
  lib().facts.videoNotReadyKeys = {"LevelUp"};
  EXPECT_TRUE(QPUtils::IsGetFreeRewardVideoReady("MiniGames"));
  EXPECT_FALSE(QPUtils::IsGetFreeRewardVideoReady("LevelUp"));
  lib().facts.interstitialReady = false;
  EXPECT_FALSE(QPUtils::IsInterstitialReady());
  EXPECT_FALSE(QPUtils::IsAdsVisible());
  // The first number is passed as the character '5' and appears as "5" in the recorded fields.
  QPUtils::ShowAds("", '5', -2, -2);
  EXPECT_TRUE(QPUtils::IsAdsVisible());
  EXPECT_EQ(lib().lastBannerFields(), "5,-2,-2,0,0,,0,0");
  QPUtils::HideAds();
  EXPECT_FALSE(QPUtils::IsAdsVisible());
  EXPECT_EQ(QPUtils::CallAction_Retstr(4242, "x"), "");  // unknown query
  // A query that the library does not know is recorded all the same.
  EXPECT_EQ(lib().calls().back().kind, device::NativeCallKind::RetString);
}

TEST_F(Bridge, TheLibraryIsScriptedByText) {
  std::string error;
  ASSERT_TRUE(lib().ApplyScript(
      "video=cancel,videoSeconds=2,interstitial=fail,interstitialReady=0,channel=PK_TAPTAP,deviceId=5c2e9a7f-1b3d4609",
      error))
      << error;
  EXPECT_EQ(lib().videoScript, device::VideoScript::CloseWithoutReward);
  EXPECT_EQ(lib().videoSeconds, 2.0);
  EXPECT_EQ(lib().interstitialScript, device::InterstitialScript::Fail);
  EXPECT_FALSE(lib().facts.interstitialReady);
  EXPECT_EQ(lib().facts.channelName, "PK_TAPTAP");
  EXPECT_EQ(lib().facts.deviceUid, "5c2e9a7f-1b3d4609");
  // Each entry breaks another rule: an unknown choice, a negative length, an unknown name, a
  // missing "=", an empty value and a quote inside a value. All must return false and explain why.
  for (const char* bad : {"video=maybe", "videoSeconds=-1", "colour=red", "videoReady", "deviceId=", "deviceId=a\"b"}) {
    error.clear();
    EXPECT_FALSE(lib().ApplyScript(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(Bridge, AVideoReportsItsCloseAfterItsLength) {
  std::vector<std::string> reports;
  QPUtils::OnGetFreeRewardVideoStart().Add(this, [&](const std::string&, int) { reports.push_back("start"); });
  QPUtils::OnGetFreeRewardVideoClose().Add(this, [&](const std::string&, int tag) {
    reports.push_back("close " + std::to_string(tag));
  });
  lib().videoSeconds = 2;
  QPUtils::PlayGetFreeRewardVideo("LevelUp", true);
  // Must stay below the two seconds, and the 70 frames after it must go past them. With frames of
  // 1/60 s that is 1 s and then about 2.17 s.
  RunFrames(60);
  EXPECT_EQ(reports, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(QPUtils::IsRewardVideoInFlight());
  RunFrames(70);
  EXPECT_EQ(reports, (std::vector<std::string>{"start", "close 1"}));
  EXPECT_FALSE(QPUtils::IsRewardVideoInFlight());
  EXPECT_EQ(lib().videosPlayed(), 1);
}

TEST_F(Bridge, StartLetsTheLibraryFinishPendingStoreTransactions) {
  EXPECT_FALSE(QPUtils::IsStarted());
  QPUtils::Start();
  EXPECT_TRUE(QPUtils::IsStarted());
  ASSERT_FALSE(lib().calls().empty());
  // Looks at the first recorded call, so this request has to come before anything else Start asks
  // of the library.
  EXPECT_EQ(lib().calls().front().action, 137);
  EXPECT_EQ(lib().calls().front().parameter, "");
}

}  // namespace
