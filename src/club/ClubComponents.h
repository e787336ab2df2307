#pragma once
// Names the club scene's components so content can use them, and tells the
// front end's `world` what a player sees of the club.
namespace engine {
class Engine;
}

void RegisterClubComponents(engine::Engine& engine);
