/*
 * Declares the singleton that holds one mini-game session and the progress kept between sessions.
 * Through the FightHost interface it gives fighters and enemies the level row, the fighter's
 * position and a way to look up or remove an enemy, while windows use the public calls and
 * counters. The expected order is EnterGame, PlayGame, then ExitGame; a win or a defeat in between
 * sets Stop.
 */
#pragma once
// The fighting mini-game: its entry gate, the hand-over from the club and
// back, the enemy waves of a level, kills, win and exit, the registries of the
// player's fighters and of the live enemies, and the stored progress.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "foundation/SingletonBehaviour.h"
#include "minigame/FightHost.h"
#include "minigame/MiniGameTypes.h"
#include "runtime/DateTime.h"

struct ConfigMiniGamesCommon;

namespace MiniGames {

// Default means no session, and EnterGame refuses to start from any other state. EnterGame sets
// Await, PlayGame sets Playing, and a win or the fighter's defeat sets Stop.
enum class MiniGamesState : std::int32_t { Default = 0, Playing = 1, Pause = 2, Continue = 3, Stop = 4, End = 5, Await = 6 };
// ExitGame sends the number itself in its tracking event, so renumbering would change the meaning
// of reported data.
enum class GameOverType : std::int32_t { Over = 0, Win = 1, Exit = 2 };

std::string EnumName(MiniGamesState state);
std::string EnumName(GameOverType type);

// What the closing dialogue shows, and for how long.
struct DialogueData {
  std::string dialogueContent;
  float intervalTime = 0;
};

class BackgroundManager;
class PlayerControl_Main;
class PlayerControl_Enemy;

class MiniGamesManager : public foundation::SingletonBehaviour<MiniGamesManager>, public FightHost {
 public:
  static constexpr const char* modelNamePrefix = "MiniGames_BeckgroundItem_";
  static constexpr float ModelWidth = 0.7f;
  static constexpr const char* level_1_GameWinAddCoin = "3000";
  static constexpr const char* enemySoleIDPrefix = "enemy:";
  // An enemy's ray recognises the fighter by this name; PlayerControl_Enemy.cpp holds its own copy
  // of the text, and the two must agree.
  static constexpr const char* MainPlayerColliderName = "Player";
  static constexpr const char* mainPlayerSoleIDPrefix = "tutor:";
  static constexpr const char* initPlayerSoleID = "tutor:1";
  // The one table row that CreateEnemy uses; levels make enemies stronger through the values added
  // from the level's own row.
  static constexpr const char* enemyRowKey = "enemy:1";

  using EnemyRegistry = std::vector<std::pair<std::string, std::shared_ptr<PlayerControl_Enemy>>>;
  using MainRegistry = std::vector<std::pair<std::string, std::shared_ptr<PlayerControl_Main>>>;

  MiniGamesManager();
  // Defined in the source file, where BackgroundManager is a complete type, because unique_ptr
  // needs that to delete it.
  ~MiniGamesManager() override;

  void EnterGame();
  // True when the level may be entered. On false, error holds the text for the player, or nothing
  // if the cause was only logged.
  bool IsCanGameCurLevel(std::optional<std::string>& error);
  bool IsShowUIBtnParent();
  bool IsCanPlay_CDTime(double& cdTime) {
    cdTime = 0;
    return false;
  }
  void PlayGame();
  void ControlPlayer(Orientation type);
  std::string SwitchPlayerControlMain(Orientation orientation);
  bool KillEnemy(const std::string& soleID_Enemy) override;
  void WinGame();
  void ExitGame(GameOverType gameOverType, float rewardValue);

  MiniGamesState CurrentState() const override { return curState; }
  void CurrentState(MiniGamesState value) { curState = value; }
  // The FightHost form of the setter above, used by the fighter to stop the session on defeat.
  void SetCurrentState(MiniGamesState value) override { curState = value; }

  std::int32_t CurrentLevelIndex() override;
  void CurrentLevelIndex(std::int32_t value);
  std::int32_t GetLevelMaxIndex();
  const ConfigMiniGamesCommon* GetConfigMiniGames() override;
  std::string GetCurrentSceneName() override;
  std::int32_t GetGameWinTime();
  std::string CurPlayerSoleID() override;
  void CurPlayerSoleID(const std::string& value);

  const MainRegistry& GetPlayerControl_Mains();
  PlayerControl_Main* GetCurrentPlayerControl_Mains() override;
  const EnemyRegistry& GetPlayerControl_Enemies();
  // The pointer belongs to the registry and may dangle once KillEnemy removes that enemy, so look
  // it up again instead of storing it.
  PlayerControl_Enemy* FindPlayerControl_Enemy(const std::string& soleID) override;
  engine::Vector3 GetPlayerPosition() override;
  BackgroundManager& GetBackgroundManager();
  engine::Node* GetTransform() override;
  engine::Node* GetParentTransformMainPlayer() override;
  engine::Node* GetParentTransformEnemyPlayer();
  std::vector<float>& GetEnemyInitPositionListLeft() { return enemyInitPositionListLeft; }
  std::vector<float>& GetEnemyInitPositionListRight() { return enemyInitPositionListRight; }

  // Read by the windows and the front end.
  std::int32_t MaxEnemyIndex() const { return maxEnemyIndex; }
  std::int32_t KillEnemyIndex() const { return killEnemyIndex; }
  std::int32_t CurEnemyIndex() const { return curEnemyIndex; }
  std::int32_t BatchEnemyCount() const { return batchEnemyCount; }
  std::int32_t CurIndexMainPlayer() const { return curIndex_MainPlayer; }

  void Update() override;

 private:
  void CreateEnemies();
  void CreateEnemy();
  void FillPlayerIndex(const std::string& soleID);
  void RemoveFighters();
  void RemoveEnemies();

  // 0 means not loaded yet; valid levels start at 1.
  std::int32_t curLevelIndex = 0;
  std::int32_t levelMaxIndex = 0;
  std::optional<std::string> curGameWinTime;
  double gameStartTime = 0;
  engine::Ref<engine::Node> transform;
  MiniGamesState curState = MiniGamesState::Default;
  runtime::DateTime activeDate;
  // During a session killEnemyIndex <= curEnemyIndex <= maxEnemyIndex: enemies beaten, enemies
  // created, and the level's total.
  std::int32_t curEnemyIndex = 0;
  std::int32_t maxEnemyIndex = 0;
  std::int32_t killEnemyIndex = 0;
  std::int32_t batchEnemyCount = 0;
  // Engine times at which each wait began; the matching intervals below come from the level's row.
  double initCreateEnemyDateTime = 0;
  double createEnemyDateTime = 0;
  double initCreateEnemyIntervalTime = 0;
  double createEnemyIntervalTime = 0;
  // One-shot requests: Update clears the flag when its wave is created.
  bool isInitCreateEnemy = false;
  bool isCreateEnemy = false;
  // Starting offsets handed out on each side in this session; their lengths set how far out the
  // next enemy starts.
  std::vector<float> enemyInitPositionListLeft, enemyInitPositionListRight;
  engine::Ref<engine::Node> parentTransformEnemyPlayer;
  // Null until first asked for, and null again after ExitGame.
  std::unique_ptr<EnemyRegistry> playerControl_Enemies;
  // 1-based position of the chosen fighter, or 0 when the id gives none.
  std::int32_t curIndex_MainPlayer = 0;
  std::optional<std::string> curPlayerSoleID;
  // The fighter shown stands in for a stored id that names no tutor; the store does not hold it.
  bool unstoredPlayerSoleID = false;
  engine::Ref<engine::Node> parentTransformMainPlayer;
  std::unique_ptr<MainRegistry> playerControl_Mains;
  std::unique_ptr<BackgroundManager> backgroundManager;
};

}  // namespace MiniGames
