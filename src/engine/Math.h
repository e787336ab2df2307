/*
 * Small value types for vectors, rotations and rays, computed in floats. Rotations are quaternions
 * expected to have unit length: Euler builds them from degrees, the product chains them with the
 * right-hand one applied first, and Rotate applies them to a vector. LookRotation turns a
 * direction into yaw and pitch and hands them to Euler, so the two share one angle convention.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(const Vector2&, const Vector2&) = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(const Vector3&, const Vector3&) = default;
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // The factor held to 0..1, so a step of a frame never overshoots its goal.
  static Vector3 LerpClamped(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // Returns b itself at 1, since a + (b - a) can round to a slightly different value.
    return t == 1 ? b : a + (b - a) * t;
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 Normalized() const {
    const float m = Magnitude();
    // Too short to have a direction: the zero vector comes back, which LookRotation tests for.
    return m > 1e-6f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static Quaternion Identity() { return {}; }
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // The conjugate, which is the inverse only at unit length; with another length Rotate would also
  // scale the vector by the length squared.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Vector3 Rotate(Vector3 v) const {
    const Quaternion p{v.x, v.y, v.z, 0};
    const Quaternion r = (*this) * p * Inverse();
    return {r.x, r.y, r.z};
  }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // Shortest-arc interpolation; t outside 0..1 is clamped.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // Turns +z towards forward with no roll (world up stays up).
  static Quaternion LookRotation(Vector3 forward);
  friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

inline Quaternion Quaternion::LookRotation(Vector3 forward) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3{}) return {};
  const float k = 180.0f / 3.14159265358979f;
  const float yaw = std::atan2(f.x, f.z) * k;
  // A positive turn about x tips +z towards -y, hence the minus: forward (0, 1, 0) gives pitch
  // -90. The clamp keeps rounding from pushing asin outside its domain.
  const float pitch = -std::asin(f.y < -1 ? -1 : (f.y > 1 ? 1 : f.y)) * k;
  return Euler(pitch, yaw, 0);
}

inline Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b when the dot product is negative takes the shorter
  // way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float ka, kb;
  // Nearly equal rotations make sin(theta) close to 0, so linear weights replace the division; the
  // normalization at the end restores unit length.
  if (d > 0.9995f) {
    ka = 1 - t;
    kb = t;
  } else {
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    ka = std::sin((1 - t) * theta) / s;
    kb = std::sin(t * theta) / s;
  }
  Quaternion r{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
  const float m = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  return m > 0 ? Quaternion{r.x / m, r.y / m, r.z / m, r.w / m} : Quaternion{};
}

inline Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Half of the degree-to-radian factor, as a quaternion holds half angles: 90 degrees becomes pi
  // / 4.
  const float k = 3.14159265358979f / 360.0f;
  const float cx = std::cos(xDeg * k), sx = std::sin(xDeg * k);
  const float cy = std::cos(yDeg * k), sy = std::sin(yDeg * k);
  const float cz = std::cos(zDeg * k), sz = std::sin(zDeg * k);
  // Z, then X, then Y, as a game engine composes Euler angles.
  const Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
  return qy * qx * qz;
}

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  // distance is a true length only while direction has unit length.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
