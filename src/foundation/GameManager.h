/*
 * Declares the component that other code asks what the game is doing and which settings apply.
 * Init comes first and sets the starting state and mode; the scene change then leads to GamePlay,
 * while pause, continue and stop only record a state. Each setting is a pair of overloads, where
 * the call without an argument reads and the call with a bool applies and saves.
 */
#pragma once
// Owner of the game state and mode, the settings flags, the display language,
// the device date-time and the game camera; the focus routine.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "runtime/Box.h"
#include "runtime/DateTime.h"
#include "runtime/EnumNames.h"
#include "runtime/Handler.h"

class CameraController_Zu;

// The numbers are explicit, so reordering the names leaves the values unchanged.
enum class GameState : std::int32_t { Default = 0, Init = 1, Play = 2, Pause = 3, Continue = 4, Stop = 5 };
enum class GameType : std::int32_t { Default = 0, MainGames = 1, MiniGames = 2 };

std::string EnumName(GameState state);
std::string EnumName(GameType type);
// The specialization must be declared before its first use, or the compiler would instantiate the
// primary template instead.
template <> std::optional<GameState> ParseEnum(std::string_view text);
template <> std::optional<GameType> ParseEnum(std::string_view text);

class GameManager : public engine::Component {
 public:
  enum class SystemLanguage : std::int32_t { Default = 0, Chinese = 1, English = 2 };
  // Only declared here; code that needs more than a pointer to it has to include
  // GameManagerIntTime.h.
  class IntTime;

  // Compared with the name of the newly active scene; if the two differ, the scene change does not
  // start play.
  static constexpr const char* gameSceneName = "GameScene";
  static constexpr const char* initChapterID = "chapter:1";
  static constexpr int layer_Model = 8;
  static constexpr bool isDebug = false;
  static constexpr bool isTestDistance = false;

  static GameManager* inst();
  engine::Node* GetManagerObj();

  void Init();
  void ActiveSceneChanged(const engine::Scene& previous, const engine::Scene& next);
  void GamePlay();
  void GamePause() { state = GameState::Pause; }
  void GameContinue() { state = GameState::Continue; }
  void GameStop() { state = GameState::Stop; }

  GameState curGameState() const { return state; }
  void curGameState(GameState value) { state = value; }
  GameType GetCurrentGameType() const { return curGameType; }
  void SwitchCurrentGameType(GameType type);

  bool CurSettingBgSound();
  void CurSettingBgSound(bool on);
  bool CurSettingSound();
  void CurSettingSound(bool on);
  bool CurSettingHaptic();
  void CurSettingHaptic(bool on);

  SystemLanguage GetCurSystemLanguage();
  void SwitchSystemLanguage();
  void Debug_SaveLanguageData();

  runtime::DateTime GetCurDateTime() const;
  // The debug switch is a setting that defaults to off.
  static bool GetIsDebug();
  static bool GetIsTestDistance() { return isTestDistance; }

  // Null until GamePlay has made the camera, and still null after it if the template could not be
  // loaded.
  engine::Node* GetCamera() const { return gameCamera.get(); }
  CameraController_Zu* GetCameraController();
  std::string GetLevelJison();

  void Zu_OnApplicationFocus(bool hasFocus);

  void AddCoinOrExp() {}
  void PlayTestTime(const std::string&) {}
  void StopTestTime(const std::string&) {}

  // Network time (dormant: nothing starts it).
  IntTime* GetIntTime();
  bool OnCheckNetworkReachable() { return true; }
  // Takes the same boxed DateTime that the IntTime methods pass to their callback, so it can serve
  // as their handler.
  void OnNetworkTime(const runtime::Box& dateTime);
  const std::string& DebugDateTime() const { return debugDateTime; }

  void LateUpdate() override;

 private:
  // Both references are one setting's pair of members below and are updated in place.
  bool ReadFlag(const char* key, bool& loaded, bool& value);

  GameType curGameType = GameType::Default;
  GameState state = GameState::Default;
  engine::Ref<engine::Node> gameCamera;
  engine::Ref<CameraController_Zu> cameraController;
  engine::Ref<IntTime> intTime;
  std::string debugDateTime;
  runtime::DateTime curDateTime;
  // In each pair the first flag tells whether the store has been read. Until then the second is a
  // mere initial false, unless a setter has written it, so read it through the getter.
  bool isInitHaptic = false, isHaptic = false;
  bool isInitSound = false, isSound = false;
  bool isInitBgSound = false, isBgSound = false;
  // Stays Default until the device language is first asked for.
  SystemLanguage curSystemLanguage = SystemLanguage::Default;
  engine::Ref<engine::Node> managerObj;
};

std::string EnumName(GameManager::SystemLanguage language);
template <> std::optional<GameManager::SystemLanguage> ParseEnum(std::string_view text);
