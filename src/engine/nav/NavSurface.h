#pragma once
// A walkable surface for one agent type: rectangles in its node's ground
// plane (x and z of the node's local space; height is ignored). A destination
// is walkable when it lies on any active surface of the agent's type.
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

struct NavArea {
  Vector3 center;  // local; y unused
  Vector3 size{10, 0, 10};
};

class NavSurface : public Component {
 public:
  // Fields: "agentTypeID", "areas": [{"center": [x, y, z], "size": [x, y, z]}] (one 10 x 10 area when absent).
  void Load(const nlohmann::json& fields) override;
  void Awake() override;

  int agentTypeID = 0;
  std::vector<NavArea> areas{NavArea{}};

  bool Contains(Vector3 world) const;
};

}  // namespace engine
