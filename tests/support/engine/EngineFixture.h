#pragma once
// A fresh engine alone, for the tests of the layers below the game: an
// in-memory store, the test clock, an empty log capture, nothing of the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace testing_support {

class PlainEngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void MakeEngine(engine::Engine::Options options = {});
  void RunFrames(int count, float dt = 1.0f / 60.0f);
  engine::Engine& eng() { return *engine_; }
  bool LogHas(engine::LogLevel level, const std::string& text) { return engine::Log::Has(level, text); }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
