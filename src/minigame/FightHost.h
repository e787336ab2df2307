#pragma once
// What the fighters, their states and the scenery ask of the running
// mini-game. The mini-game manager answers; the fighters never reach into it
// otherwise, so they can be exercised against a small stand-in.
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {
class Node;
}
struct ConfigMiniGamesCommon;

namespace MiniGames {

enum class MiniGamesState : std::int32_t;
class PlayerControl_Main;
class PlayerControl_Enemy;

class FightHost {
 public:
  virtual ~FightHost() = default;

  virtual MiniGamesState CurrentState() const = 0;
  virtual void SetCurrentState(MiniGamesState state) = 0;
  virtual std::int32_t CurrentLevelIndex() = 0;
  virtual std::string CurPlayerSoleID() = 0;
  virtual std::string GetCurrentSceneName() = 0;
  // The current level's row, or null.
  virtual const ConfigMiniGamesCommon* GetConfigMiniGames() = 0;
  // The mini-game's root object (parent of the backgrounds).
  virtual engine::Node* GetTransform() = 0;
  // The parent of the player's fighters.
  virtual engine::Node* GetParentTransformMainPlayer() = 0;
  // The chosen fighter's world position; zero when there is none.
  virtual engine::Vector3 GetPlayerPosition() = 0;
  virtual PlayerControl_Main* GetCurrentPlayerControl_Mains() = 0;
  // A live enemy by sole id, or null.
  virtual PlayerControl_Enemy* FindPlayerControl_Enemy(const std::string& soleID) = 0;
  virtual bool KillEnemy(const std::string& soleID) = 0;

  // The host of this run (null before the manager exists).
  static FightHost* Current();
  static void SetCurrent(FightHost* host);
  // Clears the slot only when it still holds that host.
  static void ClearCurrent(FightHost* host);
};

}  // namespace MiniGames
