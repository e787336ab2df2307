#pragma once
// The platform's player sign-in. It answers on a later frame, as the
// platform would; whether it succeeds is set by the device's script.
#include <functional>

#include "engine/Service.h"

namespace engine { class Engine; }

namespace device {

class PlayerSignIn : public engine::Service {
 public:
  static constexpr engine::FrameStage kStage = engine::FrameStage::None;
  static PlayerSignIn& Of(engine::Engine& engine);
  explicit PlayerSignIn(engine::Engine& engine) : Service(engine) {}

  void Authenticate(std::function<void(bool success)> done);
  bool succeeds = false;
};

}  // namespace device
