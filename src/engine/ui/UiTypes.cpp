/*
 * Intersects screen rectangles and turns authored JSON fields into the toolkit's plain values.
 * Each reader checks the value's type first and writes its target last, so a rejected value leaves
 * whatever default the caller had put there.
 */
#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

// Rectangles that do not overlap get a size of 0 instead of a negative one: x spans 0..10 and
// 20..30 give x0 = 20, x1 = 10 and width 0, which Contains then rejects.
ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace uijson {

void Read(const nlohmann::json& f, const char* key, bool& out) {
  auto it = f.find(key);
  if (it != f.end() && it->is_boolean()) out = it->get<bool>();
}

// A number written as 2.0 is no integer to the JSON library and is ignored here, while the float
// reader takes both 2 and 2.0.
void Read(const nlohmann::json& f, const char* key, int& out) {
  auto it = f.find(key);
  if (it != f.end() && it->is_number_integer()) out = it->get<int>();
}

void Read(const nlohmann::json& f, const char* key, float& out) {
  auto it = f.find(key);
  if (it != f.end() && it->is_number()) out = it->get<float>();
}

void Read(const nlohmann::json& f, const char* key, std::string& out) {
  auto it = f.find(key);
  if (it != f.end() && it->is_string()) out = it->get<std::string>();
}

void Read(const nlohmann::json& f, const char* key, Vector2& out) {
  auto it = f.find(key);
  if (it == f.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return;
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void Read(const nlohmann::json& f, const char* key, Color& out) {
  auto it = f.find(key);
  if (it == f.end()) return;
  if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
    // The fourth value starts at 1, so a three-number colour is opaque. Numbers are taken as
    // written, without clamping to 0..1.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < it->size(); ++i) {
      if (!(*it)[i].is_number()) return;
      v[i] = (*it)[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return;
  }
  if (!it->is_string()) return;
  const std::string s = it->get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return;
  // Digits are checked beforehand because strtol stops quietly at a bad one and would return a
  // partial value.
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return;
  // Turns the two hex digits at an offset into 0..1: in "#FF8000", byte(3) reads "80", which is
  // 128 and gives about 0.502.
  auto byte = [&](std::size_t at) {
    return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
  };
  out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

}  // namespace uijson
}  // namespace engine
