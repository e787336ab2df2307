#pragma once
// The club scene as a player sees it, for `world` and `tapworld`: the current
// chapter, its model, what the game's describers say (foundation/WorldSights.h:
// devices, students, the queue), the world's visible objects, and numbered
// things to tap. A tap goes where a finger would: to the target's point on
// the screen, through the engine's input, so the UI gets it first.
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {
class Engine;
}

namespace frontend {

class WorldView {
 public:
  std::string Show(engine::Engine& eng);
  // The screen point of the target numbered n by the latest Show; false with the reason.
  bool TargetPoint(engine::Engine& eng, int n, engine::Vector2& point, std::string& why) const;
  std::size_t targetCount() const { return targets_.size(); }

 private:
  std::vector<std::pair<std::string, engine::Ref<engine::Node>>> targets_;
};

// Where a node's collider (or the node itself) lies on the screen of the main
// camera; false when there is no camera or the point is behind it or off screen.
bool ScreenPointOf(engine::Engine& eng, engine::Node* node, engine::Vector2& point);

}  // namespace frontend
