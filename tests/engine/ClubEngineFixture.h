#pragma once
// A fresh engine alone (no game) for the tests of the engine's services.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine_test {

class EngineOnly : public ::testing::Test {
 protected:
  void SetUp() override { Make(1); }
  void Make(std::uint64_t seed) {
    eng.reset();
    engine::Log::ClearCapture();
    engine::Engine::Options o;
    o.contentRoot = std::string(ASHGROVE_TEST_DATA) + "/../engine/content";
    o.seed = seed;
    eng = std::make_unique<engine::Engine>(std::move(o));
  }
  void TearDown() override { eng.reset(); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) eng->Frame(dt);
  }
  std::unique_ptr<engine::Engine> eng;
};

}  // namespace engine_test
