/*
 * Surfaces, agents and pre-update hooks are held here and driven by two frame stages.
 * NavigationHooks calls PreUpdate, and Step then moves the agents and drops dead components. Until
 * that cleanup dead entries remain in the lists, which is why the queries test IsAlive.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"

namespace engine {

void Navigation::Register(NavSurface& surface) {
  surfaces_.push_back(std::static_pointer_cast<NavSurface>(surface.shared_from_this()));
}

void Navigation::Register(NavAgent& agent) {
  agents_.push_back(std::static_pointer_cast<NavAgent>(agent.shared_from_this()));
}

bool Navigation::IsWalkable(Vector3 point, int agentTypeID) const {
  for (const auto& s : surfaces_) {
    if (s->IsAlive() && s->agentTypeID == agentTypeID && s->isActiveAndEnabled() && s->Contains(point))
      return true;
  }
  return false;
}

std::uint64_t Navigation::AddPreUpdate(std::function<void()> fn) {
  hooks_.push_back(std::make_shared<Hook>(Hook{nextHook_, std::move(fn)}));
  return nextHook_++;
}

void Navigation::RemovePreUpdate(std::uint64_t id) {
  std::erase_if(hooks_, [id](const std::shared_ptr<Hook>& h) {
    if (h->id != id) return false;
    // A running pass holds its own list of the same Hook objects, so erasing here isn't enough;
    // the flag is what stops the call there.
    h->removed = true;
    return true;
  });
}

std::size_t Navigation::AgentCount() const {
  return static_cast<std::size_t>(std::count_if(agents_.begin(), agents_.end(), [](const auto& a) { return a->IsAlive(); }));
}

void Navigation::PreUpdate() {
  // Snapshot in a reused buffer; a nested pass (a hook stepping frames) takes its own copy.
  std::vector<std::shared_ptr<Hook>> pass;
  // Taking the buffer leaves pass_ empty for a nested call. It is handed back cleared, which keeps
  // its capacity but releases the hooks.
  pass.swap(pass_);
  pass.assign(hooks_.begin(), hooks_.end());
  for (const auto& h : pass)
    if (!h->removed && h->fn) Engine::Guard("navigation pre-update", h->fn);
  pass.clear();
  pass_.swap(pass);
}

void Navigation::Step(float dt) {
  // The count is fixed and access goes by index, so an agent registered during the loop can't
  // upset it and first moves next step. Erasing waits until the loop is over.
  const std::size_t n = agents_.size();
  for (std::size_t i = 0; i < n; ++i) {
    NavAgent* a = agents_[i].get();
    if (!a->IsAlive() || !a->isActiveAndEnabled()) continue;
    a->Step(dt);
  }
  std::erase_if(agents_, [](const auto& a) { return !a->IsAlive(); });
  std::erase_if(surfaces_, [](const auto& s) { return !s->IsAlive(); });
}

void NavigationHooks::Step(float) { engine().Get<Navigation>().PreUpdate(); }

}  // namespace engine
