/*
 * Shares one parsed controller among the animators that ask for the same path, and steps the
 * registered animators. An animator is not unregistered by a call: once it is no longer alive,
 * Step skips it and drops it at the end.
 */
#include "engine/anim/Animators.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"

namespace engine {

std::shared_ptr<const AnimatorController> Animators::LoadController(const std::string& path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  const nlohmann::json* j = engine_.resources().Load(path, "AnimatorController");
  if (!j) {
    Log::Error("Animator controller not found: " + path);
    return nullptr;
  }
  std::string error;
  auto c = AnimatorController::FromJson(*j, path, &error);
  // Failures are not cached, so a later call for the same path tries and logs again.
  if (!c) {
    Log::Error("Animator controller " + path + " is malformed: " + error);
    return nullptr;
  }
  controllers_.emplace(path, c);
  return c;
}

void Animators::Register(Animator& animator) {
  animators_.push_back(std::static_pointer_cast<Animator>(animator.shared_from_this()));
}

std::size_t Animators::Count() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const auto& a) { return a->IsAlive(); }));
}

void Animators::Step(float dt) {
  // Taken before the loop, so an animator registered by an event is first stepped in the next
  // call.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();  // by index: events may register more
    if (!a->IsAlive() || !a->isActiveAndEnabled()) continue;
    a->Step(dt);  // game code runs only in its events, each guarded
  }
  // Erasing waits until the loop is over because it shifts the indices.
  std::erase_if(animators_, [](const auto& a) { return !a->IsAlive(); });
}

}  // namespace engine
