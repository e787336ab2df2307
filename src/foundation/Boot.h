#pragma once
// The composition root: makes an engine that knows the game's component
// types, puts the settings in place and starts the game from its first scene.
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "runtime/DateTime.h"

struct BootOptions {
  std::string contentRoot = ASHGROVE_CONTENT_DIR;
  std::unique_ptr<engine::PreferenceStore> prefs;  // memory store when empty
  std::uint64_t seed = 1;
  engine::SystemLanguage language = engine::SystemLanguage::English;
  engine::Reachability reachability = engine::Reachability::NotReachable;
  std::optional<runtime::DateTime> clockStart;  // the device clock at boot; now when empty
  int utcOffsetMinutes = 0;
};

inline constexpr const char* kFirstSceneName = "Launch";

// Registers the game's components and configures the save store's cipher
// from the settings (an unusable cipher key is logged as an error).
std::unique_ptr<engine::Engine> CreateGameEngine(BootOptions options);
void RegisterGameComponents(engine::Engine& engine);
// Loads the first scene, whose application object runs the start-up.
void StartGame(engine::Engine& engine);
