#pragma once
// The engine's services: one of each kind per engine, made with it, each
// stepped at its own fixed place in the frame whatever the order of first use.
//
// A service derives from engine::Service, is constructible from the Engine,
// names its slot in kStage, and joins with one line in Engine::MakeServices
// (src/engine/Services.cpp). Anyone reaches it as engine.Get<Kind>().
//
//   class Tweens : public engine::Service {
//    public:
//     static constexpr engine::FrameStage kStage = engine::FrameStage::Tweens;
//     explicit Tweens(engine::Engine& e) : Service(e) {}
//     void Step(float dt) override;
//   };

namespace engine {

class Engine;

// The slots between Update and LateUpdate, in the order they run; a slot's
// services run in the order they were made, each through the engine's guard.
enum class FrameStage {
  Invocations,          // repeating invocations that came due
  Audio,                // audio forgets ended one-shots and the sources of destroyed objects
  Tweens,
  Animators,            // triggers consumed, animation events fired
  NavigationPreUpdate,  // the navigation pre-update hook
  Navigation,           // agent movement
  None,                 // no per-frame work (ray casts, the platform sign-in)
};

class Service {
 public:
  explicit Service(Engine& engine) : engine_(engine) {}
  virtual ~Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Once a frame, at the service's stage.
  virtual void Step(float /*dt*/) {}
  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
};

}  // namespace engine
