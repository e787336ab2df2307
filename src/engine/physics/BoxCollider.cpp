/*
 * A box is tested against rays and points by bringing them into the node's unrotated frame, where
 * its faces line up with the axes. Node scale is applied to center and size instead of to the ray.
 * Awake registers the box with Physics, which calls Raycast for its queries and Contains to skip
 * boxes around a ray's start.
 */
#include "engine/physics/BoxCollider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

Vector3 ReadVec(const nlohmann::json& j, const char* key, Vector3 fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const auto& v : *it)
    if (!v.is_number()) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

void BoxCollider::Load(const nlohmann::json& fields) {
  // The current value serves as the fallback, so a missing or malformed field changes nothing.
  center = ReadVec(fields, "center", center);
  size = ReadVec(fields, "size", size);
}

void BoxCollider::Awake() { engine().physics().Register(*this); }

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance) const {
  distance = 0;
  const Node* n = node();
  if (!n) return false;
  // Into the box's unscaled local frame: the ray's parameter stays a world distance.
  const Vector3 s = n->lossyScale();
  const Quaternion inv = n->rotation().Inverse();
  const Vector3 o = inv.Rotate(ray.origin - n->position());
  const Vector3 d = inv.Rotate(ray.direction);
  const Vector3 c = Vector3::Scale(center, s);
  // The absolute value keeps half extents positive under a negative, mirroring scale.
  const Vector3 half{std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2, std::fabs(size.z * s.z) / 2};
  // The span of the ray still inside all slabs so far. Starting at 0 ignores what lies behind the
  // origin and gives distance 0 for a start inside.
  float tMin = 0, tMax = maxDistance;
  const float oa[3] = {o.x - c.x, o.y - c.y, o.z - c.z};
  const float da[3] = {d.x, d.y, d.z};
  const float ha[3] = {half.x, half.y, half.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(da[i]) < 1e-9f) {
      // A ray parallel to this pair of faces never crosses them, so it is between them all along
      // or misses; dividing would blow up.
      if (std::fabs(oa[i]) > ha[i]) return false;
      continue;
    }
    // With half extent 1, origin -5 and direction 1, the ray enters at 4 and leaves at 6. A
    // negative direction meets the far face first, hence the swap.
    float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  distance = tMin;
  return true;
}

bool BoxCollider::Contains(Vector3 worldPoint) const {
  const Node* n = node();
  if (!n) return false;
  const Vector3 s = n->lossyScale();
  const Vector3 o = n->rotation().Inverse().Rotate(worldPoint - n->position()) - Vector3::Scale(center, s);
  // The strict test means a box with zero extent on an axis contains no point.
  return std::fabs(o.x) < std::fabs(size.x * s.x) / 2 && std::fabs(o.y) < std::fabs(size.y * s.y) / 2 &&
         std::fabs(o.z) < std::fabs(size.z * s.z) / 2;
}

}  // namespace engine
