/*
 * Screen pixels and world positions are converted into each other through coordinates that run
 * from -1 to 1 across the view. The view's half height comes from orthographicSize or the field of
 * view, and aspect() turns it into the half width. Screen size comes from Input, where Awake also
 * registers the camera. The conversions need a camera attached to a node.
 */
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr float kRad = 3.14159265358979f / 180.0f;

template <class T>
void ReadField(const nlohmann::json& f, const char* key, T& out) {
  auto it = f.find(key);
  if (it == f.end()) return;
  // Types are kept apart: a number doesn't set a flag, and a boolean doesn't set a number.
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->get<bool>();
  } else {
    if (it->is_number()) out = it->get<T>();
  }
}

}  // namespace

void Camera::Load(const nlohmann::json& f) {
  ReadField(f, "orthographic", orthographic);
  ReadField(f, "orthographicSize", orthographicSize);
  ReadField(f, "fieldOfView", fieldOfView);
  ReadField(f, "nearClipPlane", nearClipPlane);
  ReadField(f, "farClipPlane", farClipPlane);
  ReadField(f, "depth", depth);
}

void Camera::Awake() { engine().input().Register(*this); }

Camera* Camera::Main(Engine& engine) { return engine.input().MainCamera(); }

float Camera::aspect() const {
  const Vector2 s = engine().input().screenSize;
  return s.y > 0 ? s.x / s.y : 1.0f;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector2 size = engine().input().screenSize;
  // On a width of 1080, pixel 0 gives -1, 540 gives 0 and 1080 gives 1. An empty screen counts as
  // its center.
  const float nx = size.x > 0 ? screen.x / size.x * 2 - 1 : 0;
  const float ny = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
  const Quaternion r = node()->rotation();
  const Vector3 right = r.Rotate({1, 0, 0}), up = r.Rotate({0, 1, 0}), forward = r.Rotate({0, 0, 1});
  const Vector3 pos = node()->position();
  if (orthographic) {
    // Orthographic rays are parallel, so the pixel shifts the origin. With size 5 on a 1080 by
    // 1920 screen, the top right corner lies 2.8125 right and 5 up.
    const Vector3 o = pos + right * (nx * orthographicSize * aspect()) + up * (ny * orthographicSize) +
                      forward * nearClipPlane;
    return {o, forward.Normalized()};
  }
  // Half the view's height at distance 1, about 0.577 for 60 degrees.
  const float h = std::tan(fieldOfView * kRad / 2);
  const Vector3 d = (forward + right * (nx * h * aspect()) + up * (ny * h)).Normalized();
  // Dividing by the cosine puts the origin on the near plane: a distance of 0.3 at cosine 0.8
  // becomes 0.375 along the ray. The floor prevents division by zero.
  return {pos + d * (nearClipPlane / std::max(1e-6f, Vector3::Dot(d, forward))), d};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 size = engine().input().screenSize;
  const float nx = size.x > 0 ? screen.x / size.x * 2 - 1 : 0;
  const float ny = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
  const Quaternion r = node()->rotation();
  const Vector3 right = r.Rotate({1, 0, 0}), up = r.Rotate({0, 1, 0}), forward = r.Rotate({0, 0, 1});
  // Perspective views widen with distance: 60 degrees at z = 10 gives about 5.77. The orthographic
  // height ignores z.
  const float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * kRad / 2) * screen.z;
  return node()->position() + right * (nx * halfH * aspect()) + up * (ny * halfH) + forward * screen.z;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector2 size = engine().input().screenSize;
  const Quaternion r = node()->rotation();
  const Vector3 rel = world - node()->position();
  const float x = Vector3::Dot(rel, r.Rotate({1, 0, 0}));
  const float y = Vector3::Dot(rel, r.Rotate({0, 1, 0}));
  const float z = Vector3::Dot(rel, r.Rotate({0, 0, 1}));
  float halfH = orthographicSize;
  // At z = 0 a tiny depth avoids dividing by zero. A negative z keeps its sign, so points behind a
  // perspective camera come out mirrored; callers can tell by the returned z.
  if (!orthographic) halfH = std::tan(fieldOfView * kRad / 2) * (z != 0 ? z : 1e-6f);
  const float halfW = halfH * aspect();
  const float nx = halfW != 0 ? x / halfW : 0, ny = halfH != 0 ? y / halfH : 0;
  return {(nx + 1) / 2 * size.x, (ny + 1) / 2 * size.y, z};
}

}  // namespace engine
