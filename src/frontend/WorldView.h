#pragma once
// The club scene as a player sees it, for `world` and `tapworld`: the current
// chapter, its model, what the game's describers say (foundation/WorldSights.h:
// devices, students, the queue), the world's visible objects, and numbered
// things to tap. A tap goes where a finger would: to a point of the target on
// the screen that the UI leaves free, through the engine's input.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {
class Engine;
}

namespace frontend {

// Whether a finger can tap a world target, and where.
enum class Aim {
  Free,       // at the point, the hit rule gives the tap to the target
  Covered,    // the target is on the screen, but the UI takes a tap everywhere on it
  Hidden,     // the target's screen area is on the screen, but other colliders stand before all of it
  OffScreen,  // no part of the target is on the screen (or there is no camera)
};

class WorldView {
 public:
  std::string Show(engine::Engine& eng);
  // Where the target numbered n by the latest Show would be tapped (see
  // AimAt); none, with the reason, when there is no such target.
  std::optional<Aim> TargetPoint(engine::Engine& eng, int n, engine::Vector2& point, std::string& why) const;
  std::size_t targetCount() const { return targets_.size(); }

 private:
  std::vector<std::pair<std::string, engine::Ref<engine::Node>>> targets_;
};

// Where a finger would tap the node: the first point of its collider's screen
// area (the centre, then a 16 by 16 grid, rows from the top of the screen down,
// each from the left) where the UI does not take the tap and the main camera's
// ray meets the node's collider before any other. A node without a collider
// is aimed at its position, where the UI must not take the tap either.
Aim AimAt(engine::Engine& eng, engine::Node* node, engine::Vector2& point);

}  // namespace frontend
