#pragma once
// A box that ray casts and taps can hit: center and size in its node's local
// space, turned and scaled with the node.
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

class BoxCollider : public Component {
 public:
  // Fields: "center": [x, y, z], "size": [x, y, z].
  void Load(const nlohmann::json& fields) override;
  void Awake() override;

  Vector3 center;
  Vector3 size{1, 1, 1};

  // Distance along the ray to where it enters the box (0 when it starts inside).
  bool Raycast(const Ray& ray, float maxDistance, float& distance) const;
  // Strictly inside the box (a point on its face is outside).
  bool Contains(Vector3 worldPoint) const;
};

}  // namespace engine
