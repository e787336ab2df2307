#pragma once
// Ray casts against the active box colliders of one engine.
#include <limits>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Service.h"

namespace engine {

class BoxCollider;
class Engine;
class Node;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vector3 point;
  float distance = 0;
  Node* node() const;
};

class Physics : public Service {
 public:
  static constexpr FrameStage kStage = FrameStage::None;
  explicit Physics(Engine& engine) : Service(engine), engine_(engine) {}
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  Engine& engine() const { return engine_; }

  void Register(BoxCollider& collider);
  // The nearest hit; among equally near ones the collider made first.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());
  // The nearest hit among the boxes that do not hold the ray's start, so a
  // ray cast from inside a body's own box sees what lies beyond it.
  bool RaycastFromOutside(const Ray& ray, RaycastHit& hit,
                          float maxDistance = std::numeric_limits<float>::infinity());
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());

 private:
  Engine& engine_;
  std::vector<std::weak_ptr<BoxCollider>> colliders_;
};

}  // namespace engine
