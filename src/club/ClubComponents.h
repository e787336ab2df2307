#pragma once
// Names the club scene's components so content can use them.
namespace engine {
class Engine;
}

void RegisterClubComponents(engine::Engine& engine);
