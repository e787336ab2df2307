/*
 * Appends each request to a list that BeginFrame empties, while queued presses stay until a Button
 * call with the same label consumes one; two queued presses therefore answer two calls.
 */
#include "engine/DebugDraw.h"

#include <algorithm>

namespace engine {

bool DebugDraw::Button(const DebugRect& rect, const std::string& label) {
  Item item;
  item.kind = Item::Kind::Button;
  item.rect = rect;
  item.text = label;
  items_.push_back(item);
  auto it = std::find(presses_.begin(), presses_.end(), label);
  if (it == presses_.end()) return false;
  presses_.erase(it);
  return true;
}

void DebugDraw::Label(const DebugRect& rect, const std::string& text, Color color) {
  Item item;
  item.kind = Item::Kind::Label;
  item.rect = rect;
  item.text = text;
  item.color = color;
  items_.push_back(item);
}

void DebugDraw::Line(Vector3 from, Vector3 to, Color color) {
  Item item;
  item.kind = Item::Kind::Line;
  item.from = from;
  item.to = to;
  item.color = color;
  items_.push_back(item);
}

void DebugDraw::WireBox(Vector3 center, Vector3 size, Color color) {
  Item item;
  item.kind = Item::Kind::WireBox;
  // A box has no end points: from holds its centre and to its size.
  item.from = center;
  item.to = size;
  item.color = color;
  items_.push_back(item);
}

}  // namespace engine
