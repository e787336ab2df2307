#pragma once
// An enemy: every frame one ray ahead decides whether it walks, strikes or waits.
#include <cstdint>
#include <string>

#include "minigame/PlayerSystem.h"

namespace MiniGames {

class PlayerControl_Enemy : public PlayerSystem {
 public:
  // Seconds its object stays after death.
  static constexpr float killDuration = 0.8f;

  PlayerControl_Enemy(std::string configKey, std::string soleID, std::int32_t index, engine::Node* node);

  engine::Animator* GetAnimator() override;
  std::map<PlayerState, std::unique_ptr<StateBase>>& GetStateDic() override;
  void OnInit() override {}
  void OnUpdate() override;
  void OnKill() override;
  // Beaten without a blow (an enemy that cannot be fought): no health, rays pass, Dead.
  void Fall();

  // Distance to the first body ahead, 0 when there is none.
  float MoveDistance();
  float MoveDistance(bool& isMainPlayer);
  // The player's fighter stands within striking distance ahead.
  bool IsMainPlayer();
  static bool IsMove(float distance);

  std::string configKey;
};

}  // namespace MiniGames
