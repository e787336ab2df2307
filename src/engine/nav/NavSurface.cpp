/*
 * The walkable rectangles of a node are loaded from JSON and tested against world points. Awake
 * registers the surface with Navigation, whose IsWalkable calls Contains.
 */
#include "engine/nav/NavSurface.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Engine.h"
#include "engine/nav/Navigation.h"

namespace engine {
namespace {

Vector3 ReadVec(const nlohmann::json& j, const char* key, Vector3 fallback) {
  auto it = j.find(key);
  // One bad element rejects the whole vector, so the fallback is never mixed with read values.
  if (it == j.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const auto& v : *it)
    if (!v.is_number()) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

void NavSurface::Load(const nlohmann::json& fields) {
  if (auto it = fields.find("agentTypeID"); it != fields.end() && it->is_number_integer()) agentTypeID = it->get<int>();
  if (auto it = fields.find("areas"); it != fields.end() && it->is_array()) {
    // A present array replaces the default area even when empty, leaving nothing walkable.
    areas.clear();
    for (const auto& a : *it)
      if (a.is_object()) areas.push_back({ReadVec(a, "center", {}), ReadVec(a, "size", {10, 0, 10})});
  }
}

void NavSurface::Awake() { engine().navigation().Register(*this); }

bool NavSurface::Contains(Vector3 world) const {
  const Node* n = node();
  if (!n) return false;
  const Vector3 s = n->lossyScale();
  const Vector3 rel = n->rotation().Inverse().Rotate(world - n->position());
  // Scale is undone after position and rotation: unrotated at x = 10 with scale 2, world x 18
  // becomes local 4. A zero scale maps that axis to 0 instead of dividing by it.
  const float lx = s.x != 0 ? rel.x / s.x : 0, lz = s.z != 0 ? rel.z / s.z : 0;
  // Slack so that rounding doesn't push border points outside.
  constexpr float kEdge = 1e-4f;
  for (const auto& a : areas)
    if (std::fabs(lx - a.center.x) <= a.size.x / 2 + kEdge && std::fabs(lz - a.center.z) <= a.size.z / 2 + kEdge)
      return true;
  return false;
}

}  // namespace engine
