#pragma once
// The animators of one engine: the controllers they load (cached by path)
// and the Animators stage of the frame, which steps every active and enabled
// animator in creation order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/Service.h"

namespace engine {

class Animator;
class Engine;

class Animators : public Service {
 public:
  static constexpr FrameStage kStage = FrameStage::Animators;
  explicit Animators(Engine& engine) : Service(engine), engine_(engine) {}
  Animators(const Animators&) = delete;
  Animators& operator=(const Animators&) = delete;

  // The controller at a resource path, loaded once; null (logged) when missing or malformed.
  std::shared_ptr<const AnimatorController> LoadController(const std::string& path);
  void Register(Animator& animator);
  std::size_t Count() const;

  // The Animators stage of the frame.
  void Step(float dt) override;

 private:
  Engine& engine_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  // Held until the step after they die, so the frame takes no lock per animator.
  std::vector<std::shared_ptr<Animator>> animators_;
};

}  // namespace engine
