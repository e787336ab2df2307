#pragma once
// The player's fighter, one per tutor: turns the screen's Left and Right taps
// into walks, dashes and blows.
#include <cstdint>
#include <string>

#include "minigame/PlayerSystem.h"

namespace MiniGames {

class PlayerControl_Main : public PlayerSystem {
 public:
  static constexpr const char* modelNamePrefix = "MiniGames_MainPlayer_";

  // Built hidden under the host's fighter parent, with the tutor's stats of now.
  PlayerControl_Main(std::string tutorId, std::int32_t position);

  std::map<PlayerState, std::unique_ptr<StateBase>>& GetStateDic() override;
  void OnInit() override {}
  void OnUpdate() override;
  void OnKill() override;
  void Attack(AttackType attackType) override;
  void TakeABeating(float attackValue, AttackType attackType) override;

  void SetActive(bool active);
  void Show();
  void Control(Orientation orientation);
  // The way the model actually faces.
  Orientation GetRealOrientation();
};

}  // namespace MiniGames
