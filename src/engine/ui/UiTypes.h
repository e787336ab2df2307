#pragma once
// Plain values of the UI toolkit: points, colours and screen rectangles.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/render/Color.h"

namespace engine {

// A rectangle on the screen: its lower-left corner and its size, y upwards.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // A rectangle without area contains nothing, so it can neither take nor block a tap.
  bool Contains(Vector2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  ScreenRect Intersect(const ScreenRect& o) const;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

namespace uijson {
// Readers of authored fields that leave the target alone when the field is missing or malformed.
void Read(const nlohmann::json& fields, const char* key, bool& out);
void Read(const nlohmann::json& fields, const char* key, int& out);
void Read(const nlohmann::json& fields, const char* key, float& out);
void Read(const nlohmann::json& fields, const char* key, std::string& out);
void Read(const nlohmann::json& fields, const char* key, Vector2& out);
// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
void Read(const nlohmann::json& fields, const char* key, Color& out);
}  // namespace uijson

}  // namespace engine
