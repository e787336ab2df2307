/*
 * Brings up the other managers, starts play when the game scene becomes active, and keeps the
 * sound, music and haptic flags in step with the data store. The component is created on first use
 * by inst() and holds the state that the rest reads. Init starts the managers in sequence and then
 * loads the flags; a change to the game scene leads to GamePlay, which makes the camera and starts
 * chapter, UI and music. Camera, controller and time component are kept as handles that are tested
 * before use and filled on demand.
 */
#include "foundation/GameManager.h"

#include "club/CameraController_Zu.h"
#include "club/ChapterManager.h"
#include "club/ChargesManager.h"
#include "club/ConsumerManager.h"
#include "club/EffectManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/GameManagerIntTime.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ManagerRoot.h"
#include "foundation/Settings.h"
#include "foundation/TextParse.h"
#include "minigame/MiniGamesManager.h"
#include "platform/AdsManager.h"
#include "platform/Voice.h"
#include "platform/ZuAdsManager.h"
#include "progression/GuideManager.h"
#include "progression/TaskManager.h"
#include "ui/UIManager.h"

namespace {
// Holds the handle outside the component, so inst() can tell whether one exists and build a new
// one when the handle gives null.
struct GameManagerSlot : foundation::SingletonTemplate<GameManagerSlot> {
  engine::Ref<GameManager> instance;
};
}  // namespace

namespace {
// A new enumerator needs a row here and a larger count in the type, otherwise neither EnumName nor
// ParseEnum can find it.
constexpr runtime::EnumNameTable<GameState, 6> kGameStateNames{{
    {GameState::Default, "Default"}, {GameState::Init, "Init"}, {GameState::Play, "Play"},
    {GameState::Pause, "Pause"}, {GameState::Continue, "Continue"}, {GameState::Stop, "Stop"}}};
}  // namespace

std::string EnumName(GameState value) { return runtime::NameIn(kGameStateNames, value); }
template <>
std::optional<GameState> ParseEnum(std::string_view text) {
  return runtime::ParseIn(kGameStateNames, text);
}

namespace {
constexpr runtime::EnumNameTable<GameType, 3> kGameTypeNames{{
    {GameType::Default, "Default"}, {GameType::MainGames, "MainGames"}, {GameType::MiniGames, "MiniGames"}}};
}  // namespace

std::string EnumName(GameType value) { return runtime::NameIn(kGameTypeNames, value); }
template <> std::optional<GameType> ParseEnum(std::string_view text) { return runtime::ParseIn(kGameTypeNames, text); }

namespace {
constexpr runtime::EnumNameTable<GameManager::SystemLanguage, 3> kSystemLanguageNames{{
    {GameManager::SystemLanguage::Default, "Default"}, {GameManager::SystemLanguage::Chinese, "Chinese"},
    {GameManager::SystemLanguage::English, "English"}}};
}  // namespace

std::string EnumName(GameManager::SystemLanguage value) { return runtime::NameIn(kSystemLanguageNames, value); }
template <>
std::optional<GameManager::SystemLanguage> ParseEnum(std::string_view text) {
  return runtime::ParseIn(kSystemLanguageNames, text);
}

GameManager* GameManager::inst() {
  auto& slot = GameManagerSlot::inst();
  if (auto* gm = slot.instance.get()) return gm;
  engine::Node* node = engine::Engine::Current().CreateNode("GameManager");
  // The node has to outlive scene changes, because the state, the cached flags and the camera
  // handle live in its component.
  node->DontDestroyOnLoad();
  auto* gm = node->AddComponent<GameManager>();
  slot.instance = gm->ref<GameManager>();
  return gm;
}

// Returns the shared node that carries manager components, made on the first call and made again
// if the handle is empty.
engine::Node* GameManager::GetManagerObj() {
  if (!managerObj) {
    engine::Node* node = engine::Engine::Current().CreateNode("ManagerDic");
    node->DontDestroyOnLoad();
    managerObj = node->ref();
  }
  return managerObj.get();
}

bool GameManager::GetIsDebug() { return Settings::inst().debug; }

void GameManager::Init() {
  state = GameState::Init;
  SwitchCurrentGameType(GameType::MainGames);
  ZuAdsManager::inst().Init();
  LoadAssetManager::inst().Init();
  ChapterManager::inst()->Init();
  ChargesManager::inst().Init();
  EffectManager::inst().Init();
  ConsumerManager::inst();
  UIManager::inst()->Init();
  TaskManager::inst()->Init();
  GuideManager::inst()->Init();
  // These getters are called for their side effects: each fills its cached flag, and the first two
  // also pass the value on to Voice.
  CurSettingBgSound();
  CurSettingSound();
  CurSettingHaptic();
}

void GameManager::ActiveSceneChanged(const engine::Scene&, const engine::Scene& next) {
  if (next.name == gameSceneName) GamePlay();
}

void GameManager::GamePlay() {
  // A repeated call during play does nothing. After a pause, continue or stop the sequence below
  // runs again, but an existing camera is reused.
  if (state == GameState::Play) return;
  state = GameState::Play;
  if (!gameCamera) {
    if (auto tpl = LoadAssetManager::inst().GetGameCamera()) {
      // This changes the shared template itself, so it stays active for later users of the same
      // template.
      if (!tpl->activeSelf()) tpl->SetActive(true);
      engine::Node* cam = engine::Engine::Current().Instantiate(*tpl);
      cam->ResetTransform();
      gameCamera = cam->ref();
    } else {
      // The rest of the play sequence still runs, so the game does not stay stuck.
      engine::Log::Error("GamePlay: the game camera template is missing; playing without a camera");
    }
  }
  ChapterManager::inst()->PlayGame();
  UIManager::inst()->Play();
  // Ads are initialised here only when all guides are complete; otherwise the next GamePlay that
  // gets past the state check asks again.
  if (GuideManager::inst()->IsCompleteAllGuide()) AdsManager::inst()->Init();
  Voice::PlayBgMusic();
}

void GameManager::SwitchCurrentGameType(GameType type) {
  if (type == curGameType) return;
  curGameType = type;
  // The game camera is on only in MainGames: switching to MiniGames turns it off, and switching
  // back turns it on. Before GamePlay has made a camera only the mode is recorded, as happens on
  // the first Init.
  if (engine::Node* cam = gameCamera.get()) {
    const bool on = type == GameType::MainGames;
    if (cam->activeSelf() != on) cam->SetActive(on);
  }
}

// Reads the store once per flag and answers from the cached value afterwards. A missing entry
// gives true, readable text gives its own value, and unreadable text is logged and gives false.
// The default is not written back, so a flag that was never set stays absent from the store.
bool GameManager::ReadFlag(const char* key, bool& loaded, bool& value) {
  if (loaded) return value;
  std::string text;
  if (!DataManager::inst().GetData(key, text)) {
    value = true;
  } else if (auto parsed = ParseFlag(text)) {
    value = *parsed;
  } else {
    engine::Log::Error("<" + text + "> 转化bool失败");
    value = false;
  }
  loaded = true;
  return value;
}

bool GameManager::CurSettingBgSound() {
  const bool on = ReadFlag("CurSettingBgSound", isInitBgSound, isBgSound);
  // Sent to Voice on every read, whereas CurSettingSound() sends its flag only on the first read.
  Voice::SetMusic(on, true);
  return on;
}

// Leaves the loaded mark alone: if the flag was not read yet, the next getter takes it from the
// store, where this call has put it. The saved text must stay readable by ParseFlag.
void GameManager::CurSettingBgSound(bool on) {
  isBgSound = on;
  Voice::SetMusic(on, true);
  DataManager::inst().SaveData("CurSettingBgSound", on ? "True" : "False");
}

bool GameManager::CurSettingSound() {
  // Must be taken before ReadFlag, which sets isInitSound; afterwards it would be false and Voice
  // would not receive the stored value.
  const bool first = !isInitSound;
  const bool on = ReadFlag("CurSettingSound", isInitSound, isSound);
  if (first) Voice::SetVoice(on);
  return on;
}

void GameManager::CurSettingSound(bool on) {
  isSound = on;
  Voice::SetVoice(on);
  DataManager::inst().SaveData("CurSettingSound", on ? "True" : "False");
}

bool GameManager::CurSettingHaptic() { return ReadFlag("CurSettingHaptic", isInitHaptic, isHaptic); }

void GameManager::CurSettingHaptic(bool on) {
  isHaptic = on;
  DataManager::inst().SaveData("CurSettingHaptic", on ? "True" : "False");
}

GameManager::SystemLanguage GameManager::GetCurSystemLanguage() {
  // The three Chinese variants share one result, and any other device language counts as English.
  switch (engine::Engine::Current().Language()) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified:
    case engine::SystemLanguage::ChineseTraditional:
      curSystemLanguage = SystemLanguage::Chinese;
      break;
    default:
      curSystemLanguage = SystemLanguage::English;
  }
  return curSystemLanguage;
}

void GameManager::SwitchSystemLanguage() {
  curSystemLanguage =
      GetCurSystemLanguage() == SystemLanguage::Chinese ? SystemLanguage::English : SystemLanguage::Chinese;
  DataManager::inst().SaveData("CurSystemLanguage", EnumName(curSystemLanguage));
}

void GameManager::Debug_SaveLanguageData() {
  DataManager::inst().SaveData("CurSystemLanguage", EnumName(GetCurSystemLanguage()));
}

runtime::DateTime GameManager::GetCurDateTime() const { return engine::Engine::Current().Clock().Now(); }

// Gives null while the camera, the child node or the component is absent. Only a hit is cached, so
// a call made before GamePlay does not spoil later ones. The path has to match the hierarchy of
// the camera template.
CameraController_Zu* GameManager::GetCameraController() {
  if (auto* c = cameraController.get()) return c;
  engine::Node* cam = gameCamera.get();
  engine::Node* node = cam ? cam->Find("GameObject/Camera") : nullptr;
  auto* c = node ? node->GetComponent<CameraController_Zu>() : nullptr;
  if (c) cameraController = c->ref<CameraController_Zu>();
  return c;
}

// Joins the chapter index and the level without a separator: index "chapter:1" with an integer
// level of 3 gives "chapter:13". Without a current chapter the result is empty.
std::string GameManager::GetLevelJison() {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!chapter) return "";
  return chapter->chapterIndex + std::to_string(chapter->GetLevel());
}

// Losing focus starts the offline earnings of the current chapter and regaining it ends them, both
// stamped with the device clock. While a mini game is in any state but Default, neither happens.
void GameManager::Zu_OnApplicationFocus(bool hasFocus) {
  if (MiniGames::MiniGamesManager::inst()->CurrentState() != MiniGames::MiniGamesState::Default) return;
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  const runtime::DateTime now = GetCurDateTime();
  if (!chapter) return;  // the chapter manager has logged the miss
  if (hasFocus) {
    chapter->EndOfflineEarnings(now);
  } else {
    chapter->StartOfflineEarnings(now);
  }
}

void GameManager::LateUpdate() {
  // Reacts to the release of the key, so holding it down does not open the window again and again.
  if (!engine().GetKeyUp(engine::Key::Escape)) return;
  engine::Log::Info("Escape");
  UIManager::inst()->OnOpen(UIType::UIExitPopWindow, UILayer::System);
}

GameManager::IntTime* GameManager::GetIntTime() {
  if (auto* t = intTime.get()) return t;
  auto* t = GetManagerObj()->AddComponent<IntTime>();
  intTime = t->ref<IntTime>();
  return t;
}

// A box that holds no DateTime is ignored. A valid one is kept and leads to GamePlay, which
// returns at once if play is already running.
void GameManager::OnNetworkTime(const runtime::Box& dateTime) {
  auto time = dateTime.As<runtime::DateTime>();
  if (!time) return;
  debugDateTime = time->ToString();
  engine::Log::Warning("当前时间 <" + debugDateTime + ">");
  curDateTime = *time;
  GamePlay();
}

// Creates both the GameManager and its manager node if they do not exist yet.
engine::Node* ManagerRoot() { return GameManager::inst()->GetManagerObj(); }
