// The settings window as the player meets it: the switches and the flags
// they store, the privacy page by language, and the developer panel when the
// debug setting is on.
#include <string>
#include <vector>

#include "club/ChapterManager.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "foundation/Settings.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/QPUtils.h"
#include "ui/Button_Zu.h"
#include "ui/UISettings.h"
#include "ui/UITip.h"
#include "ui/WindowFixture.h"

namespace {

// Taps through the settings window in a booted game and checks each tap's effect in the drawn
// faces, the stored values, the opened pages or the request to quit. SetUp gives every test a
// running game. Tests that need the debug setting or another device language call Reboot first and
// then Open, because both are fixed before the game starts. Reboot replaces the engine and the
// singletons, so a window or chapter pointer taken before it must be fetched again. Developer
// tools that ask a question are a tap on DebugButton followed by Answer.
class SettingsWindow : public uitest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SettleStart();
  }
  UISettings* Window() { return dynamic_cast<UISettings*>(ui()->GetUIBase(UIType::UISettings)); }
  UISettings* Open() {
    ui()->OnOpen(UIType::UISettings, UILayer::Centre);
    RunFrames(13);
    return Window();
  }
  void Close() {
    Window()->Close();
    RunFrames(13);
  }
  // A fresh game booted with the debug setting on (or with a device language).
  void Reboot(bool debug, engine::SystemLanguage language = engine::SystemLanguage::English) {
    // The old engine goes while its singletons still exist; only then are the singletons dropped
    // and the test settings applied to new ones. Swapping these steps would leave the old engine
    // running without them, or lose the settings.
    engine_.reset();
    foundation::SingletonRegistry::Reset();
    testing_support::ApplyTestSettings();
    // Set after ApplyTestSettings, so that call cannot overwrite it, and before the engine is
    // made, so the whole start-up sees the value.
    Settings::inst().debug = debug;
    BootOptions o;
    o.language = language;
    MakeEngine(std::move(o));
    Boot();
    engine::Log::SetEnabled(false);  // the debug setting turns the engine log on
    RunFrames(1);
    SettleStart();
  }
  engine::TapResult Tap(Button_Zu* b) { return toolkit().TapNode(b->node()); }
  // Needs the node and all its parents active. A null node counts as not shown.
  static bool Shown(engine::Node* n) { return n && n->activeInHierarchy(); }
  // Which face each switch row shows: "on", "off" or "both"/"none" when broken.
  std::vector<std::string> Faces() {
    std::vector<std::string> out;
    for (const auto& r : Window()->view->rows) {
      // Reads each half's own flag, not its state in the hierarchy. The third row is hidden
      // without the debug setting, yet its face still has to be reported, as the first test
      // expects three entries.
      const bool off = r._Tsfm_ItmeOff->activeSelf(), on = r._Tsfm_ItmeOn->activeSelf();
      // With both halves active the first two choices fail and "both" comes out; with neither
      // active the result is "none".
      out.push_back(on && !off ? "on" : off && !on ? "off" : on ? "both" : "none");
    }
    return out;
  }
  std::string Stored(const std::string& key) {
    std::string v;
    return DataManager::inst().GetData(key, v) ? v : "<none>";
  }
  device::NativeLibrary& lib() { return PlatformFacts::inst().library; }
  std::string Toast() {
    auto* tip = dynamic_cast<UITip*>(ui()->GetUIBase(UIType::UITip));
    return tip && tip->IsShown() ? tip->view->_Text_Message->DrawnText() : std::string("<none>");
  }
  // The developer tool's button by its row name.
  Button_Zu* DebugButton(const std::string& name) {
    // The name's position in kDebugRows is also the index of its row in the view, so the two must
    // stay in the same order. An unknown name gives null, which Tap would dereference.
    for (std::size_t i = 0; i < UISettings_View::kDebugRows.size(); ++i)
      if (name == UISettings_View::kDebugRows[i]) return Window()->view->debugRows[i]._Btn_Item;
    return nullptr;
  }
  // Answers the open dialog: types the text when given, then confirms or cancels.
  void Answer(bool confirm, const std::string& typed = std::string()) {
    // A failed ASSERT here leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(Listed(UIType::UICommonPopWindow));
    RunFrames(13);
    // Empty text skips the input field, so the same helper serves dialogs that only ask yes or no.
    if (!typed.empty()) {
      ASSERT_TRUE(toolkit().TypeInto(At("Top/_UICommonPopWindow/_Tsfm_Bg/_GO_Input/_InputField_Content"), typed).reached());
    }
    ASSERT_TRUE(toolkit().TapNode(At(confirm ? "Top/_UICommonPopWindow/_Tsfm_Bg/_Btn_Ok"
                                             : "Top/_UICommonPopWindow/_Tsfm_Bg/_Btn_Cancel")).reached());
    RunFrames(13);
  }
  std::vector<std::string> Tracked(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& t : GlimmerfoldHelper::inst()->tracked())
      if (t.rfind(name + "(", 0) == 0) out.push_back(t);
    return out;
  }
};

TEST_F(SettingsWindow, TheSwitchesFlipTheStoredFlagsAndTheirFaces) {
  UISettings* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->IsInitialised());
  EXPECT_EQ(w->view->_Text_Title->DrawnText(), "SETTING");
  EXPECT_EQ(w->view->rows[0]._Text_ItemName->DrawnText(), "SOUND");
  EXPECT_EQ(w->view->rows[1]._Text_ItemName->DrawnText(), "MUSIC");
  EXPECT_EQ(w->view->rows[0]._Text_ItemOnBtnName->DrawnText(), "ON");
  EXPECT_EQ(w->view->rows[0]._Text_ItemOffBtnName->DrawnText(), "OFF");
  // A fresh store: every switch is on.
  EXPECT_EQ(Faces(), (std::vector<std::string>{"on", "on", "on"}));

  EXPECT_TRUE(Tap(w->view->rows[0]._Btn_Item).reached());
  EXPECT_EQ(Stored("CurSettingSound"), "False");
  EXPECT_FALSE(GameManager::inst()->CurSettingSound());
  EXPECT_EQ(Faces(), (std::vector<std::string>{"off", "on", "on"}));

  // Two taps on music within one opening leave the flag and the faces as they were.
  Tap(w->view->rows[1]._Btn_Item);
  EXPECT_EQ(Stored("CurSettingBgSound"), "False");
  Tap(w->view->rows[1]._Btn_Item);
  EXPECT_EQ(Stored("CurSettingBgSound"), "True");
  EXPECT_EQ(Faces(), (std::vector<std::string>{"off", "on", "on"}));

  // The states are read again at every opening.
  Close();
  // Both flags change behind the closed window, sound from off to on and haptic from on to off, so
  // faces left from the first opening would fail the check below.
  GameManager::inst()->CurSettingSound(true);
  GameManager::inst()->CurSettingHaptic(false);
  Open();
  EXPECT_EQ(Faces(), (std::vector<std::string>{"on", "on", "off"}));
}

TEST_F(SettingsWindow, WithoutTheDebugSettingNeitherVibrationNorTheDeveloperPanelShows) {
  UISettings* w = Open();
  EXPECT_FALSE(Shown(w->view->rows[2]._Tsfm_Item));
  EXPECT_FALSE(Shown(w->view->_GO_ScrollView_Debug));
  EXPECT_TRUE(Shown(w->view->rows[0]._Tsfm_Item));
  EXPECT_EQ(DebugButton("AddToken")->onClick.Count(), 0u);  // unwired
}

TEST_F(SettingsWindow, ThePrivacyRowOpensThePageOfTheDeviceLanguageInTheApp) {
  struct Case {
    engine::SystemLanguage language;
    const char* label;
    const char* page;
  };
  for (const Case& c : {Case{engine::SystemLanguage::English, "Privacy Policy", "/privacy_policy.html"},
                        Case{engine::SystemLanguage::ChineseTraditional, "隐私政策", "/privacy_policy_zh.html"},
                        Case{engine::SystemLanguage::ChineseSimplified, "隐私政策", "/privacy_policy_zh.html"}}) {
    // The language is a boot option, so each case needs its own boot. The check on the opened
    // pages expects exactly one entry, so nothing may remain from the case before.
    Reboot(false, c.language);
    UISettings* w = Open();
    SCOPED_TRACE(c.page);
    EXPECT_TRUE(Shown(w->view->_Tsfm_Item4));
    EXPECT_EQ(w->view->_Text_Item4Name->DrawnText(), c.label);
    EXPECT_TRUE(Tap(w->view->_Btn_Item4).reached());
    EXPECT_EQ(lib().openedUrls(), (std::vector<std::string>{Settings::inst().privacyHost + c.page + "|||1"}));
  }
}

TEST_F(SettingsWindow, TheDeveloperPanelAddsCoinsExperienceAndTokensOfNonNegativeAmountsOnly) {
  Reboot(true);
  UISettings* w = Open();
  ASSERT_TRUE(Shown(w->view->_GO_ScrollView_Debug));
  EXPECT_EQ(w->view->debugRows[0]._Text_Name->DrawnText(), "Clean up local archived data");
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  const std::string coins = chapter->GetCoin(), tokens = ChapterManager::inst()->GetToken();
  // Counted before any token is added, so the last check can show that the developer's add
  // reported no new income.
  const std::size_t gets = Tracked("getDiamond").size();

  // Refused before anything is added.
  for (const char* bad : {"-5", "1e3", "12abc", ".", "1.2.3", " 7"}) {
    Tap(DebugButton("AddCoin"));
    Answer(true, bad);
    EXPECT_EQ(chapter->GetCoin(), coins) << bad;
    Tap(DebugButton("AddToken"));
    Answer(true, bad);
    EXPECT_EQ(ChapterManager::inst()->GetToken(), tokens) << bad;
  }
  EXPECT_EQ(Toast(), "<none>");

  // Spending the whole balance first makes the result exact: 0 plus 1234.5 must read "1234.5".
  chapter->MinusCoin(chapter->GetCoin());
  const std::string exp = chapter->GetExp();
  Tap(DebugButton("AddCoin"));
  Answer(true, "1234.5");
  EXPECT_EQ(chapter->GetCoin(), "1234.5");
  EXPECT_NE(chapter->GetExp(), exp);
  EXPECT_EQ(Toast(), "Add gold and experience -->> 1234.5");

  ChapterManager::inst()->MinusToken(ChapterManager::inst()->GetToken());
  RunFrames(100);  // the toast goes
  Tap(DebugButton("AddToken"));
  Answer(true, "30");
  EXPECT_EQ(ChapterManager::inst()->GetToken(), "30");
  EXPECT_EQ(Tracked("getDiamond").size(), gets);  // a developer's add is no income
}

TEST_F(SettingsWindow, TheDeveloperToolsForLevelLanguageAndGroup) {
  Reboot(true);
  Open();
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  const int level = chapter->GetLevel();
  Tap(DebugButton("UpgradeLevel"));
  EXPECT_EQ(chapter->GetLevel(), level + 1);
  RunFrames(100);

  Tap(DebugButton("UnlockNextChapter"));
  EXPECT_EQ(Toast(), "This function is not available yet!");
  RunFrames(100);

  Tap(DebugButton("SetAbTestType"));
  EXPECT_EQ(ui()->CurUIType(), UIType::UISettingAbTest);
  ui()->OnClose(UIType::UISettingAbTest);
  RunFrames(13);

  Tap(DebugButton("SwitchLanguage"));
  auto* dialogText = At("Top/_UICommonPopWindow/_Tsfm_Bg/_Text_message")->GetComponent<engine::Text>();
  EXPECT_EQ(dialogText->DrawnText(), "Make sure to switch to Chinese language!");
  // Cancelling comes first, because a quit request would stay set and hide a cancel that wrongly
  // quits.
  Answer(false);
  EXPECT_FALSE(eng().QuitRequested());
  Tap(DebugButton("SwitchLanguage"));
  Answer(true);
  EXPECT_EQ(Stored("CurSystemLanguage"), "Chinese");
  EXPECT_TRUE(eng().QuitRequested());
}

TEST_F(SettingsWindow, DeletingTheLocalDataAsksFirstThenWipesAndQuits) {
  Reboot(true);
  Open();
  // Puts a known key in the store. After a cancel it must still read "False"; after the wipe the
  // key itself must be gone, not just back at its default.
  GameManager::inst()->CurSettingSound(false);
  Tap(DebugButton("DeleteLocalData"));
  Answer(false);
  EXPECT_EQ(Stored("CurSettingSound"), "False");
  EXPECT_FALSE(eng().QuitRequested());
  Tap(DebugButton("DeleteLocalData"));
  Answer(true);
  EXPECT_EQ(Stored("CurSettingSound"), "<none>");
  EXPECT_TRUE(eng().QuitRequested());
}

}  // namespace
