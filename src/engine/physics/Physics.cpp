/*
 * Ray queries run over every registered collider that is alive and enabled. RaycastAll does the
 * work by dropping dead entries, testing each box and sorting the hits, and the other two queries
 * pick from its result. Colliders are held weakly, so registration doesn't keep them alive.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

Node* RaycastHit::node() const { return collider ? collider->node() : nullptr; }

void Physics::Register(BoxCollider& collider) {
  colliders_.push_back(std::static_pointer_cast<BoxCollider>(collider.shared_from_this()));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
  std::erase_if(colliders_, [](const auto& w) {
    auto c = w.lock();
    return !c || !c->IsAlive();
  });
  std::vector<RaycastHit> hits;
  for (const auto& w : colliders_) {
    auto c = w.lock();
    if (!c || !c->isActiveAndEnabled()) continue;
    float t = 0;
    // The hit stores a raw pointer, so it must not be used after the collider is gone.
    if (c->Raycast(ray, maxDistance, t)) hits.push_back({c.get(), ray.GetPoint(t), t});
  }
  // Stability keeps registration order among equal distances, on which the tie rule of Raycast
  // depends.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  // Reset first, so after a miss the collider is null and node() returns null.
  hit = {};
  auto all = RaycastAll(ray, maxDistance);
  if (all.empty()) return false;
  hit = all.front();
  return true;
}

bool Physics::RaycastFromOutside(const Ray& ray, RaycastHit& hit, float maxDistance) {
  hit = {};
  for (const RaycastHit& h : RaycastAll(ray, maxDistance)) {
    // Contains is strict, so a box whose face holds the ray's start still counts as a hit, at
    // distance 0.
    if (h.collider->Contains(ray.origin)) continue;
    hit = h;
    return true;
  }
  return false;
}

}  // namespace engine
