/*
 * Eases the camera toward the player's x and a fixed height, keeping its z; it stays still without
 * a host or in the Default state.
 */
#include "minigame/FollowPlayer_Camera.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "minigame/FightHost.h"
#include "minigame/MiniGamesManager.h"

namespace MiniGames {

void FollowPlayer_Camera::Load(const nlohmann::json& f) {
  if (auto it = f.find("moveSpeed"); it != f.end() && it->is_number()) moveSpeed = it->get<float>();
}

void FollowPlayer_Camera::LateUpdate() {
  FightHost* host = FightHost::Current();
  if (!host || host->CurrentState() == MiniGamesState::Default) return;
  engine::Node* self = node();
  const engine::Vector3 from = self->position();
  const engine::Vector3 target{host->GetPlayerPosition().x, cameraHeight, from.z};
  // With moveSpeed 2, a frame of 0.1 seconds covers 0.2 of the remaining gap; the clamp keeps a
  // long frame from overshooting.
  const engine::Vector3 next = engine::Vector3::LerpClamped(from, target, engine().DeltaTime() * moveSpeed);
  if (!(next == from)) self->SetPosition(next);
}

}  // namespace MiniGames
