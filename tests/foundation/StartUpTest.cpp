/*
 * Boots the whole game on a test engine and checks the order of its start-up, its first frame and
 * its later switches. Services write their calls to a shared list, which Calls() returns, so a
 * test can clear the list before the step it is about and compare what follows. Boot() runs the
 * start-up and leaves the state at Init; the first frame then reports focus gained and enters
 * Play. A simulated second run needs the singleton registry reset and the test settings applied
 * before the next boot.
 */
#include <gtest/gtest.h>

#include "club/ChapterManager.h"
#include "club/ClubFixture.h"
#include "engine/Log.h"
#include "foundation/ApplicationScene.h"
#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "foundation/TimeHelper.h"
#include "minigame/MiniGamesManager.h"
#include "platform/QPApplication.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

using namespace testing_support;
using engine::LogLevel;

namespace {

class StartUp : public GameTest {
 protected:
  GameManager* gm() { return GameManager::inst(); }
};

TEST_F(StartUp, RunsTheServicesAndManagersInOrder) {
  Boot();
  const std::vector<std::string> expected = {
      "QPUtils.Start", "native(137,)", "GlimmerfoldHelper.Init(1112)", "IapManager.Init",
      "QPUtils.SetVarnikNativeAndroidVersion(2)", "PelkoAdTracker.Init", "ZuAdsManager.Init", "ChapterManager.Init",
      "ConsumerManager.Create", "TaskManager.Init",
      "GuideManager.Init", "Voice.SetMusic(True,True)", "Voice.SetVoice(True)", "ActiveReporterCompent.inst"};
  // The whole list is compared, so a service that starts earlier, later or twice fails here.
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(gm()->curGameState(), GameState::Init);
  EXPECT_EQ(gm()->GetCurrentGameType(), GameType::MainGames);
  // The window manager built its canvases and the main game screen, shown nowhere yet.
  ASSERT_NE(UIManager::inst()->GetTransform(), nullptr);
  EXPECT_EQ(UIManager::inst()->GetTransform()->name(), "UICanvas");
  EXPECT_NE(UIManager::inst()->GetUIBase(UIType::UIGame), nullptr);
  EXPECT_TRUE(UIManager::inst()->GetUITypeQueue().empty());
  EXPECT_EQ(eng().TargetFrameRate(), 60);
  EXPECT_NE(eng().FindRoot("_VKLibraryBridge_"), nullptr);
  for (const char* name : {"GameManager", "ManagerDic", "__Glimmerfold__Helper__", "__IAP_MANAGER__",
                           "__PELKO_AD_TRACKER__", "ActiveReporterCompent", "_VKLibraryBridge_"})
    EXPECT_TRUE(eng().FindRoot(name) && eng().FindRoot(name)->persistent()) << name;
  // The asset loader starts after the ad manager and before the chapters.
  EXPECT_TRUE(LogHas(LogLevel::Info, "-> <color=red>资源加载 初始化成功</color> <-"));
}

TEST_F(StartUp, GameSceneBecomingActiveEntersPlayOnce) {
  Boot();
  Calls().clear();
  RunFrames(1);
  EXPECT_EQ(eng().activeScene().name, "GameScene");
  EXPECT_EQ(gm()->curGameState(), GameState::Play);
  // The engine reports focus gained in its first frame, as the phone does at start: the focus
  // routing runs before the play sequence.
  const std::vector<std::string> focus = {"ChapterControl.EndOfflineEarnings(chapter:1,03/14/2026 09:30:00)",
                                          "GlimmerfoldHelper.GF_OnApplicationPause(False)",
                                          "QPUtils.ClearAllLocalNotifications", "native(49,)"};
  const std::vector<std::string> play = {"ChapterManager.PlayGame", "Voice.PlayBgMusic"};
  std::vector<std::string> firstFrame = focus;
  firstFrame.insert(firstFrame.end(), play.begin(), play.end());
  EXPECT_EQ(Calls(), firstFrame);
  // The window part of the play: the main game screen, and on a fresh install the tutorial's
  // first step above it, while the curtain covers them.
  EXPECT_EQ(UIManager::inst()->GetUITypeQueue(),
            (std::vector<UIType>{UIType::UITask, UIType::UILoading, UIType::UIGame, UIType::UIGuide}));
  // The play sequence showed the current chapter's model.
  ASSERT_NE(ChapterManager::inst()->CachedModel("chapter:1", "chapter:1.1"), nullptr);
  EXPECT_TRUE(ChapterManager::inst()->CachedModel("chapter:1", "chapter:1.1")->activeInHierarchy());
  // Only the current chapter was started: its arrival timer runs, the others have none.
  ASSERT_NE(TimeHelper::inst()->Find("chapter:1InstantiateConsumer"), nullptr);
  EXPECT_TRUE(TimeHelper::inst()->Find("chapter:1InstantiateConsumer")->IsPlayTime);
  for (const char* other : {"chapter:2InstantiateConsumer", "chapter:3InstantiateConsumer"}) {
    // A timer may exist for a chapter that has not started, but it must not be running.
    if (auto t = TimeHelper::inst()->Find(other)) {
      EXPECT_FALSE(t->IsPlayTime);
    }
  }
  ASSERT_NE(gm()->GetCamera(), nullptr);
  EXPECT_NE(gm()->GetCameraController(), nullptr);
  for (const char* name : {"GameManager", "ManagerDic", "_VKLibraryBridge_"}) EXPECT_NE(eng().FindRoot(name), nullptr);
  EXPECT_FALSE(LogHas(LogLevel::Info, "*** Authenticate: success = False"));  // the sign-in answers later
  RunFrames(1);
  EXPECT_TRUE(LogHas(LogLevel::Info, "*** Authenticate: success = False"));

  engine::Node* camera = gm()->GetCamera();
  Calls().clear();
  gm()->GamePlay();  // already in Play: nothing
  EXPECT_TRUE(Calls().empty());
  gm()->GamePause();
  gm()->GamePlay();  // from Pause: the whole sequence again, same camera
  EXPECT_EQ(Calls(), play);
  // Repeating the sequence must keep the camera and not make another from the template.
  EXPECT_EQ(gm()->GetCamera(), camera);
}

TEST_F(StartUp, FinishedTutorialStartsTheAdSlotsOnPlay) {
  // The tutorial reads its flag at start-up: it must be stored by an earlier run.
  std::shared_ptr<engine::PreferenceStore> store = engine::MakeMemoryPreferenceStore();
  // The store is shared by both boots and outlives the first engine, which is how a value saved in
  // the first run reaches the second.
  auto boot = [&] {
    BootOptions o;
    o.prefs = std::make_unique<club_testing::SharedPrefs>(store);
    Boot(std::move(o));
  };
  boot();
  DataManager::inst().SaveData("IsCompleteAllGuide", "True");
  // Ends the first run: the engine goes before the registry is cleared, and the settings are
  // applied again before the second boot. Singletons kept from the first run would go on with the
  // flag as they read it then.
  engine_.reset();
  foundation::SingletonRegistry::Reset();
  ApplyTestSettings();
  boot();
  RunFrames(1);
  // CallIndex gives the place of a call in the list, so 0 or more means it was made.
  EXPECT_GE(CallIndex("AdsManager.Init"), 0);
}

TEST_F(StartUp, FirstRunWipeOnlyOnTheExactTextTrue) {
  struct Case {
    const char* stored;  // null: absent
    bool wiped;
  };
  // An absent flag means a first run and wipes just like "True". The comparison is by exact text,
  // so "true" does not wipe.
  for (const Case& c : {Case{nullptr, true}, Case{"True", true}, Case{"true", false}, Case{"False", false}}) {
    auto prefs = engine::MakeMemoryPreferenceStore();
    prefs->SetString("other", "kept");
    if (c.stored) prefs->SetString("FirstIn_Destroy", c.stored);
    BootOptions o;
    o.prefs = std::move(prefs);
    // Each pass stands for a new start of the app, so the singletons of the previous pass have to
    // go.
    foundation::SingletonRegistry::Reset();
    ApplyTestSettings();
    Boot(std::move(o));
    EXPECT_EQ(eng().Prefs().HasKey("other"), !c.wiped) << (c.stored ? c.stored : "absent");
    // After a wipe "False" is written, so the next start keeps the data. c.stored is null only in
    // the absent case, which wipes, so no null text is compared.
    EXPECT_EQ(eng().Prefs().GetString("FirstIn_Destroy"), c.wiped ? "False" : c.stored);
  }
}

TEST_F(StartUp, TheEngineLogIsOffAfterStartUp) {
  // Switched on first, so that finding it off proves that start-up did it. Captured lines still
  // arrive with the log off, as the checks after Boot() in other tests rely on.
  engine::Log::SetEnabled(true);
  Boot();
  EXPECT_FALSE(engine::Log::Enabled());
}

TEST_F(StartUp, ASecondApplicationObjectIsRefused) {
  Boot();
  Calls().clear();
  engine::Node* extra = eng().CreateNode("Another");
  // Awake runs inside AddComponent, so the refusal can be checked without a frame.
  extra->AddComponent<ApplicationScene>();
  EXPECT_TRUE(LogHas(LogLevel::Error, "Awake: VKLibrary: There can be only one instance for QPApplication."));
  EXPECT_TRUE(Calls().empty());  // its start-up ended there
  EXPECT_NE(QPApplication::Instance(), extra->GetComponent<ApplicationScene>());
}

TEST_F(StartUp, BackKeyOpensTheExitDialogOnEveryRelease) {
  Boot();
  RunFrames(1);
  Calls().clear();
  for (int i = 0; i < 2; ++i) {
    eng().QueueKeyRelease(engine::Key::Escape);
    RunFrames(1);
  }
  EXPECT_EQ(UIManager::inst()->CurUIType(), UIType::UIExitPopWindow);
  // The second release must not queue the dialog again: there is one entry, though the key was
  // logged twice.
  EXPECT_EQ(std::count(UIManager::inst()->GetUITypeQueue().begin(), UIManager::inst()->GetUITypeQueue().end(),
                       UIType::UIExitPopWindow), 1);
  EXPECT_EQ(engine::Log::Count(LogLevel::Info, "Escape"), 2u);
  eng().QueueKeyRelease(engine::Key::Menu);
  RunFrames(1);
  EXPECT_GE(CallIndex("native(16,)"), 0);
}

TEST_F(StartUp, TheFirstFrameReportsFocusGainedOnceSoTheRunLogsIn) {
  Boot();
  EXPECT_FALSE(engine::Log::HasContaining(LogLevel::Info, "\"action\":\"login\""));
  RunFrames(5);
  // Five frames and still one gain: the first frame's report is not repeated.
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "GlimmerfoldHelper.GF_OnApplicationPause(False)"), 1);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "GlimmerfoldHelper.GF_OnApplicationPause(True)"), 0);
  EXPECT_TRUE(engine::Log::HasContaining(LogLevel::Info, "\"action\":\"login\""));
  EXPECT_TRUE(LogHas(LogLevel::Info, "ApplicationScene--------进入前台 03/14/2026 09:30:00"));
}

TEST_F(StartUp, FocusRoutingRunsInOrder) {
  Boot();
  // Uses up the focus gain of the first frame, so that the list below holds the loss alone.
  RunFrames(1);
  Calls().clear();
  eng().QueueFocus(false);
  RunFrames(1);
  // Read after the frame and before the next one, so it equals the time the focus handlers wrote.
  const std::string now = GameManager::inst()->GetCurDateTime().ToString();
  // The delays are in seconds. 86400 is one day; 181799 is two days and 2 h 29 min 59 s, which
  // from about 09:30 lands on 12:00, and the other noon delays follow at steps of 172800, two
  // days. 289799 is three days and 8 h 29 min 59 s, for 18:00, with the same steps. Pending
  // notifications are cleared before new ones are added, so repeated losses do not pile up.
  const std::vector<std::string> lost = {
      "ChapterControl.StartOfflineEarnings(chapter:1," + now + ")", "GlimmerfoldHelper.GF_OnApplicationPause(True)",
      "QPUtils.ClearAllLocalNotifications", "native(49,)",
      "QPUtils.AddCommonLocalNotifications(🐶🐶💖次日通知🐶💖💖|🐶🐶💖3.5.7 ----- 12点通知🐶💖💖|🐶🐶💖2.6.8 ----- 18点通知🐶💖💖)",
      "native(50,🐶🐶💖次日通知🐶💖💖|86400|0|notifi.mp3)", "native(50,🐶🐶💖3.5.7 ----- 12点通知🐶💖💖|181799|0|notifi.mp3)",
      "native(50,🐶🐶💖3.5.7 ----- 12点通知🐶💖💖|354599|0|notifi.mp3)",
      "native(50,🐶🐶💖3.5.7 ----- 12点通知🐶💖💖|527399|0|notifi.mp3)",
      "native(50,🐶🐶💖2.6.8 ----- 18点通知🐶💖💖|289799|0|notifi.mp3)",
      "native(50,🐶🐶💖2.6.8 ----- 18点通知🐶💖💖|462599|0|notifi.mp3)",
      "native(50,🐶🐶💖2.6.8 ----- 18点通知🐶💖💖|635399|0|notifi.mp3)"};
  EXPECT_EQ(Calls(), lost);
  EXPECT_TRUE(LogHas(LogLevel::Info, "ApplicationScene--------进入后台 " + now));

  Calls().clear();
  eng().QueueFocus(true);
  RunFrames(1);
  const std::string later = GameManager::inst()->GetCurDateTime().ToString();
  // Coming back clears the pending notifications and plans no new ones.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ChapterControl.EndOfflineEarnings(chapter:1," + later + ")",
                                               "GlimmerfoldHelper.GF_OnApplicationPause(False)",
                                               "QPUtils.ClearAllLocalNotifications", "native(49,)"}));
}

TEST_F(StartUp, FocusDuringTheMiniGameSkipsOfflineButReachesTheRest) {
  Boot();
  RunFrames(1);
  MiniGames::MiniGamesManager::inst()->SetCurrentState(MiniGames::MiniGamesState::Playing);
  Calls().clear();
  eng().QueueFocus(false);
  RunFrames(1);
  EXPECT_EQ(Calls().front(), "GlimmerfoldHelper.GF_OnApplicationPause(True)");
  // The 12 calls of an ordinary loss less the one to StartOfflineEarnings.
  EXPECT_EQ(Calls().size(), 11u);
}

TEST_F(StartUp, SwitchingTheModeSwitchesTheCamera) {
  Boot();
  GameManager* g = gm();
  Calls().clear();
  g->SwitchCurrentGameType(GameType::MiniGames);  // before the first play only the mode changes
  EXPECT_EQ(g->GetCurrentGameType(), GameType::MiniGames);
  g->SwitchCurrentGameType(GameType::MainGames);
  RunFrames(1);
  engine::Node* cam = g->GetCamera();
  ASSERT_NE(cam, nullptr);
  // Choosing the mode already in force must leave the camera on.
  g->SwitchCurrentGameType(GameType::MainGames);
  EXPECT_TRUE(cam->activeSelf());
  g->SwitchCurrentGameType(GameType::MiniGames);
  // The camera is switched off, not destroyed, so the same node comes back with the main mode.
  EXPECT_FALSE(cam->activeSelf());
  g->SwitchCurrentGameType(GameType::MainGames);
  EXPECT_TRUE(cam->activeSelf());
}

TEST_F(StartUp, SettingsFlagsReadOnceAndWriteThrough) {
  Boot();
  GameManager* g = gm();
  EXPECT_TRUE(g->CurSettingHaptic());  // absent: on
  // The setter writes to the store at once; no separate save is needed.
  g->CurSettingHaptic(false);
  std::string stored;
  ASSERT_TRUE(DataManager::inst().GetData("CurSettingHaptic", stored));
  EXPECT_EQ(stored, "False");
  EXPECT_FALSE(g->CurSettingHaptic());

  // Reading again within this run keeps the loaded value and applies music again.
  Calls().clear();
  // Reading this flag also applies the music setting, so an extra read is not without effect.
  EXPECT_TRUE(g->CurSettingBgSound());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Voice.SetMusic(True,True)"}));
}

TEST_F(StartUp, UnparsableStoredFlagReadsOffWithItsLogLine) {
  // A store from an earlier run (no first-run wipe) holding odd flag texts.
  auto store = engine::MakeMemoryPreferenceStore();
  // Tells start-up that this is no first run; otherwise the wipe would remove the flags saved
  // below.
  store->SetString("FirstIn_Destroy", "False");
  BootOptions o;
  o.prefs = std::move(store);
  MakeEngine(std::move(o));
  // Saved between making the engine and starting the game, since the flags are read during
  // start-up.
  DataManager::inst().SaveData("CurSettingSound", "nonsense");
  DataManager::inst().SaveData("CurSettingBgSound", " FALSE ");
  StartGame(eng());
  EXPECT_TRUE(LogHas(LogLevel::Error, "<nonsense> 转化bool失败"));
  // Unreadable text means off, while an absent flag means on.
  EXPECT_FALSE(gm()->CurSettingSound());
  EXPECT_FALSE(gm()->CurSettingBgSound());
  EXPECT_GE(CallIndex("Voice.SetMusic(False,True)"), 0);
}

TEST_F(StartUp, DisplayLanguageFollowsTheDeviceAtEveryRead) {
  Boot();
  GameManager* g = gm();
  for (auto lang : {engine::SystemLanguage::Chinese, engine::SystemLanguage::ChineseSimplified,
                    engine::SystemLanguage::ChineseTraditional}) {
    eng().SetLanguage(lang);
    EXPECT_EQ(g->GetCurSystemLanguage(), GameManager::SystemLanguage::Chinese);
  }
  for (auto lang : {engine::SystemLanguage::English, engine::SystemLanguage::Japanese, engine::SystemLanguage::Unknown}) {
    eng().SetLanguage(lang);
    EXPECT_EQ(g->GetCurSystemLanguage(), GameManager::SystemLanguage::English);
  }
  g->SwitchSystemLanguage();
  std::string stored;
  ASSERT_TRUE(DataManager::inst().GetData("CurSystemLanguage", stored));
  EXPECT_EQ(stored, "Chinese");
  // The switch stored "Chinese", but the read goes by the device, which is still set to a language
  // other than Chinese.
  EXPECT_EQ(g->GetCurSystemLanguage(), GameManager::SystemLanguage::English);
}

TEST_F(StartUp, LevelTextIsChapterIndexThenLevel) {
  Boot();
  // Chapter index 1 and level 1 as texts side by side, not a sum: level 15 below gives "115".
  EXPECT_EQ(gm()->GetLevelJison(), "11");
  ChapterManager::inst()->GetCurChapterControl()->curLevel = 15;
  EXPECT_EQ(gm()->GetLevelJison(), "115");
}

TEST_F(StartUp, MissingCameraTemplateStillRunsThePlaySequence) {
  BootOptions o;
  o.contentRoot = std::string(ASHGROVE_TEST_DATA) + "/content-nocamera";
  MakeEngine(std::move(o));
  StartGame(eng());
  RunFrames(1);
  EXPECT_EQ(gm()->curGameState(), GameState::Play);
  // A missing template leaves the camera null while the state still reaches Play, so code that
  // runs in Play has to cope with a null camera.
  EXPECT_EQ(gm()->GetCamera(), nullptr);
  EXPECT_TRUE(LogHas(LogLevel::Error, "未找到名为（GameCamera）的预制体！"));
  // The play sequence reached the windows (this content has no canvases to put them in).
  EXPECT_TRUE(LogHas(LogLevel::Error, "<UITask> window could not be created"));
}

}  // namespace
