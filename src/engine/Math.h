#pragma once
#include <cmath>

namespace engine {

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(const Vector3&, const Vector3&) = default;
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static Quaternion Identity() { return {}; }
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Vector3 Rotate(Vector3 v) const {
    const Quaternion p{v.x, v.y, v.z, 0};
    const Quaternion r = (*this) * p * Inverse();
    return {r.x, r.y, r.z};
  }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

inline Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const float k = 3.14159265358979f / 360.0f;
  const float cx = std::cos(xDeg * k), sx = std::sin(xDeg * k);
  const float cy = std::cos(yDeg * k), sy = std::sin(yDeg * k);
  const float cz = std::cos(zDeg * k), sz = std::sin(zDeg * k);
  // Z, then X, then Y, as a game engine composes Euler angles.
  const Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
  return qy * qx * qz;
}

}  // namespace engine
