#pragma once
namespace engine {
class Engine;
}

// The mini-game's component types that content can name.
void RegisterMiniGameComponents(engine::Engine& engine);
