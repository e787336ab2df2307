#pragma once
// Pointer events for a component whose node (or a child of it) carries a
// collider: the tap that reaches the world goes to the nearest node, from the
// hit one up through its parents, that has an active handler.
#include "engine/Math.h"

namespace engine {

class Node;

struct PointerEvent {
  Vector2 screenPosition;
  Vector3 worldPosition;  // where the ray met the collider
  Node* hitNode = nullptr;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

}  // namespace engine
