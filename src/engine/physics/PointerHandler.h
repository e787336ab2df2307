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
  // Only clicks are delivered (a tap that reached the world); the others are
  // slots for handlers written against the full set and stay silent.
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
  virtual void OnPointerExit(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

}  // namespace engine
