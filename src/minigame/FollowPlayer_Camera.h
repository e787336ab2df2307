#pragma once
// The mini-game camera easing after the player's fighter, late in every frame.
#include "engine/Node.h"

namespace MiniGames {

class FollowPlayer_Camera : public engine::Component {
 public:
  static constexpr float cameraHeight = -1.05f;
  // Fields: "moveSpeed".
  void Load(const nlohmann::json& fields) override;
  void LateUpdate() override;
  float moveSpeed = 1;
};

}  // namespace MiniGames
