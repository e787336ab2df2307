#pragma once
// Navigation of one engine: its surfaces and agents, the pre-update hooks run
// once per frame before agents move (NavigationPreUpdate stage), then agent
// movement in creation order (Navigation stage).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Service.h"

namespace engine {

class Engine;
class NavAgent;
class NavSurface;

class Navigation : public Service {
 public:
  static constexpr FrameStage kStage = FrameStage::Navigation;
  explicit Navigation(Engine& engine) : Service(engine), engine_(engine) {}
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;
  Engine& engine() const { return engine_; }

  void Register(NavSurface& surface);
  void Register(NavAgent& agent);
  // Whether a point lies on any active, enabled surface of that agent type.
  bool IsWalkable(Vector3 point, int agentTypeID) const;

  // A hook removed during a pass is not called again in it; every other hook
  // subscribed when the pass began is called once. Hooks added during a pass
  // start on the next frame.
  std::uint64_t AddPreUpdate(std::function<void()> fn);
  void RemovePreUpdate(std::uint64_t id);
  std::size_t PreUpdateCount() const { return hooks_.size(); }
  std::size_t AgentCount() const;

  // The two frame stages.
  void PreUpdate();
  void Step(float dt) override;

 private:
  struct Hook {
    std::uint64_t id;
    std::function<void()> fn;
    bool removed = false;
  };
  Engine& engine_;
  // Held until the step after they die, so the frame takes no lock per agent.
  std::vector<std::shared_ptr<NavSurface>> surfaces_;
  std::vector<std::shared_ptr<NavAgent>> agents_;
  std::vector<std::shared_ptr<Hook>> hooks_;
  std::vector<std::shared_ptr<Hook>> pass_;
  std::uint64_t nextHook_ = 1;
};

// Runs the pre-update hooks at their own stage, before any agent moves.
class NavigationHooks : public Service {
 public:
  static constexpr FrameStage kStage = FrameStage::NavigationPreUpdate;
  using Service::Service;
  void Step(float dt) override;
};

}  // namespace engine
