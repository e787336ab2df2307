/*
 * Gives each test an engine whose clock starts at a fixed moment, with logging off and the capture
 * empty. It leaves settings and singletons alone, so tests that use those need the game's fixture.
 */
#include "support/engine/EngineFixture.h"

#include <utility>

#include "runtime/DateTime.h"

namespace testing_support {

void PlainEngineTest::SetUp() {
  engine_.reset();
  engine::Log::SetEnabled(false);
  engine::Log::ClearCapture();
  MakeEngine();
}

void PlainEngineTest::TearDown() { engine_.reset(); }

void PlainEngineTest::MakeEngine(engine::Engine::Options options) {
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>(std::move(options));
  engine_->Clock().SetStart(runtime::DateTime::FromParts(2026, 3, 14, 9, 30, 0));
}

void PlainEngineTest::RunFrames(int count, float dt) {
  for (int i = 0; i < count; ++i) engine_->Frame(dt);
}

}  // namespace testing_support
