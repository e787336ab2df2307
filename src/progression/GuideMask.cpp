/*
 * Keeps a rectangular hole in an overlay aligned with a target element. Update recomputes the hole
 * every time it runs and raises the mesh version when it moved; Vertices and Triangles then
 * describe the bands around it, while TakesTapAt tests taps against the target's live screen
 * rectangle.
 */
#include "progression/GuideMask.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"

void GuideMask::Load(const nlohmann::json& fields) {
  Graphic::Load(fields);
  engine::uijson::Read(fields, "IsRaycast", IsRaycast);
  ReadNodeRef(TargetItem, fields, "TargetItem");
}

bool GuideMask::TargetShown() const {
  engine::Node* target = TargetItem.get();
  return target && target->activeInHierarchy();
}

// Turns the target's screen rectangle into offsets from the mask's centre, divided by the mask's
// scale. With centre x 500, scale 2 and a target from 600 to 700, the hole spans 50 to 100.
void GuideMask::Update() {
  engine::Vector2 min, max;
  if (TargetShown() && node()) {
    engine::Ui& ui = engine().ui();
    const engine::ScreenRect self = ui.RectOf(node());
    const engine::ScreenRect target = ui.RectOf(TargetItem.get());
    const engine::Vector2 scale = ui.ScaleOf(node());
    const engine::Vector2 centre = self.Center();
    // A zero scale is replaced by 1 to avoid dividing by zero.
    const float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
    min = {(target.x - centre.x) / sx, (target.y - centre.y) / sy};
    max = {(target.x + target.width - centre.x) / sx, (target.y + target.height - centre.y) / sy};
  }
  if (min != targetMin || max != targetMax) {
    targetMin = min;
    targetMax = max;
    ++meshVersion_;
  }
}

bool GuideMask::TakesTapAt(engine::Vector2 point, const engine::ScreenRect&) const {
  // Without a usable hole the mask takes the tap, so nothing beneath it reacts.
  if (!IsRaycast || !TargetShown() || !node()) return true;
  return !engine().ui().RectOf(TargetItem.get()).Contains(point);
}

// The order is fixed by the indices in Triangles: top left, top right, bottom left, bottom right,
// first outer, then hole.
std::array<engine::Vector2, 8> GuideMask::Vertices() const {
  engine::Vector2 size{0, 0};
  if (node()) size = engine().ui().UnscaledSizeOf(node());
  const float w = size.x / 2, h = size.y / 2;
  return {engine::Vector2{-w, h}, {w, h}, {-w, -h}, {w, -h},
          {targetMin.x, targetMax.y}, {targetMax.x, targetMax.y}, {targetMin.x, targetMin.y}, {targetMax.x, targetMin.y}};
}

const std::array<int, 24>& GuideMask::Triangles() {
  // Top, right, bottom and left bands between the outer rectangle (0-3) and the hole (4-7).
  static const std::array<int, 24> kTriangles{0, 1, 5, 0, 5, 4, 1, 3, 7, 1, 7, 5, 3, 2, 6, 3, 6, 7, 2, 0, 4, 2, 4, 6};
  return kTriangles;
}
