/*
 * An agent is moved along a straight line towards its destination. Awake hands it to Navigation,
 * whose stage calls Step; SetDestination and Warp ask the same service whether the target point is
 * walkable. Only that point is tested, not the ground on the way. Arriving leaves hasPath_ set, so
 * the walk stays assigned until Warp or ResetPath drops it.
 */
#include "engine/nav/NavAgent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/nav/Navigation.h"

namespace engine {
namespace {

constexpr float kDeg = 180.0f / 3.14159265358979f;

float GroundDistance(Vector3 a, Vector3 b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

template <class T>
void ReadNumber(const nlohmann::json& f, const char* key, T& out) {
  auto it = f.find(key);
  // A missing key or a value that isn't a number leaves the current value in place.
  if (it != f.end() && it->is_number()) out = it->get<T>();
}

}  // namespace

void NavAgent::Load(const nlohmann::json& fields) {
  ReadNumber(fields, "agentTypeID", agentTypeID);
  ReadNumber(fields, "speed", speed);
  ReadNumber(fields, "angularSpeed", angularSpeed);
  ReadNumber(fields, "radius", radius);
  ReadNumber(fields, "stoppingDistance", stoppingDistance);
  if (auto it = fields.find("obstacleAvoidance"); it != fields.end() && it->is_boolean())
    obstacleAvoidance = it->get<bool>();
}

void NavAgent::Awake() { engine().navigation().Register(*this); }

bool NavAgent::SetDestination(Vector3 target) {
  if (!isActiveAndEnabled() || !engine().navigation().IsWalkable(target, agentTypeID)) return false;
  destination_ = target;
  hasPath_ = true;
  return true;
}

bool NavAgent::Warp(Vector3 position) {
  if (!node() || !engine().navigation().IsWalkable(position, agentTypeID)) return false;
  node()->SetPosition(position);
  hasPath_ = false;
  destination_ = position;
  velocity_ = {};
  return true;
}

float NavAgent::remainingDistance() const {
  return hasPath_ && node() ? GroundDistance(node()->position(), destination_) : 0.0f;
}

void NavAgent::Step(float dt) {
  // Cleared first, so every early return below reports an agent standing still.
  velocity_ = {};
  Node* n = node();
  if (!n || !hasPath_ || isStopped || dt <= 0) return;
  const Vector3 pos = n->position();
  const float dist = GroundDistance(pos, destination_);
  if (dist <= stoppingDistance) {
    // Ground distance ignores height, so an agent exactly above or below its destination still has
    // to be set to the right y.
    if (dist == 0 && pos.y != destination_.y) n->SetPosition(destination_);
    return;
  }
  // The cap keeps a long frame from overshooting: at distance 5 with stopping distance 1, speed
  // 3.5 and dt 2, the 7 units become 4.
  const float travel = std::min(std::max(0.0f, speed) * dt, dist - stoppingDistance);
  if (travel <= 0) return;
  Vector3 next;
  if (travel >= dist) {
    // Copying the destination avoids rounding, so the next step measures a distance of exactly 0.
    next = destination_;
  } else {
    const float k = travel / dist;
    next = {pos.x + (destination_.x - pos.x) * k, pos.y + (destination_.y - pos.y) * k,
            pos.z + (destination_.z - pos.z) * k};
  }
  n->SetPosition(next);
  velocity_ = (next - pos) * (1.0f / dt);
  if (updateRotation) {
    // Walking straight, an agent that already faces its way has nothing to turn.
    const Vector3 f0 = n->rotation().Rotate({0, 0, 1});
    const float gx = destination_.x - pos.x, gz = destination_.z - pos.z;
    const float flat = std::sqrt(f0.x * f0.x + f0.z * f0.z);
    // The dot product equals flat * dist * cosine, so a level agent within about 0.26 degrees of
    // its way keeps its rotation. A pitched one goes on and is levelled below.
    if (flat > 0 && std::fabs(f0.y) < 1e-6f && (f0.x * gx + f0.z * gz) >= 0.99999f * flat * dist) return;
    const float want = std::atan2(destination_.x - pos.x, destination_.z - pos.z) * kDeg;
    const Vector3 f = n->rotation().Rotate({0, 0, 1});
    const float have = std::atan2(f.x, f.z) * kDeg;
    // Wraps the difference to the shorter turn: want 170 and have -170 give 340, then 880, then
    // 160, and finally -20.
    float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
    const float maxTurn = std::max(0.0f, angularSpeed) * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    n->SetRotation(Quaternion::Euler(0, have + delta, 0));
  }
}

}  // namespace engine
