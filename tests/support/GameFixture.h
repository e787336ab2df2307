#pragma once
// Every test starts from a fresh game: a new engine with an in-memory store,
// fresh singletons and an empty log capture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Boot.h"

namespace testing_support {

// The settings every test runs with (test values, not the game's).
void ApplyTestSettings();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the engine; tests that need other boot options call it again first thing.
  void MakeEngine(BootOptions options = {});
  void RunFrames(int count, float dt = 1.0f / 60.0f);
  engine::Engine& eng() { return *engine_; }
  bool LogHas(engine::LogLevel level, const std::string& text) { return engine::Log::Has(level, text); }

  std::unique_ptr<engine::Engine> engine_;
};

// A game that has been started from its first scene.
class GameTest : public EngineTest {
 protected:
  void SetUp() override;
  void Boot(BootOptions options = {});
  // Set before Boot for a player past the first run and the tutorial, whose
  // overlay would otherwise stand above every window.
  bool pastTutorial = false;
};

std::vector<std::string>& Calls();
// Index of the first recorded call equal to name, or -1.
int CallIndex(const std::string& name);

}  // namespace testing_support
