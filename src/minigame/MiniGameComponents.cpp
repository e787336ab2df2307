/*
 * Ties component names to factories, so that the engine can build the mini-game's components by
 * the names content uses.
 */
#include "minigame/MiniGameComponents.h"

#include "engine/Engine.h"
#include "minigame/AutoMove_Clouds.h"
#include "minigame/BackgroundItem.h"
#include "minigame/Effect_Component.h"
#include "minigame/FollowPlayer_Camera.h"
#include "minigame/Hp_Component.h"

namespace {
template <class T>
void Add(engine::Engine& engine, const char* name) {
  // The factory captures nothing and makes a new component at each call, so no instance is shared
  // between nodes.
  engine.RegisterComponent(name, [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterMiniGameComponents(engine::Engine& engine) {
  Add<MiniGames::BackgroundItem>(engine, "BackgroundItem");
  Add<MiniGames::AutoMove_Clouds>(engine, "AutoMove_Clouds");
  Add<MiniGames::Effect_Component>(engine, "Effect_Component");
  Add<MiniGames::Hp_Component>(engine, "Hp_Component");
  Add<MiniGames::FollowPlayer_Camera>(engine, "FollowPlayer_Camera");
}
