#include "device/PlayerSignIn.h"

#include "engine/Engine.h"

namespace device {

PlayerSignIn& PlayerSignIn::Of(engine::Engine& engine) { return engine.Get<PlayerSignIn>(); }

void PlayerSignIn::Authenticate(std::function<void(bool)> done) {
  const bool ok = succeeds;
  engine::Engine& eng = engine();
  // Answered a frame later, as the platform would.
  eng.Post([&eng, ok, done = std::move(done)] {
    eng.Post([ok, done] {
      if (done) done(ok);
    });
  });
}

}  // namespace device
