/*
 * Turns a scroll position between 0 and 1 into an offset of the content node and back, using the
 * screen rectangles that Ui computes for viewport and content. Awake makes the viewport clip;
 * after that the code scrolls only by changing the content's anchoredPosition. Distances are
 * measured on screen, then divided by the scale of the content's parent, because anchoredPosition
 * is in that parent's units.
 */
#include "engine/ui/ScrollView.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace engine {

void ScrollView::Load(const nlohmann::json& f) {
  uijson::Read(f, "horizontal", horizontal);
  uijson::Read(f, "vertical", vertical);
  uijson::Read(f, "viewport", viewportPath);
  uijson::Read(f, "content", contentPath);
}

void ScrollView::Awake() {
  if (Node* v = viewport())
    if (auto* r = v->GetComponent<UiRect>()) r->clipsChildren = true;
}

Node* ScrollView::viewport() const { return viewportPath.empty() ? node() : node()->Find(viewportPath); }
Node* ScrollView::content() const { return contentPath.empty() ? nullptr : node()->Find(contentPath); }

// With content 1000 high, a viewport 400 high and vr.y - cr.y at 150, y is 150 / 600 = 0.25. An
// axis on which the content fits has no range and reports its start, 0 for x and 1 for y.
Vector2 ScrollView::normalizedPosition() const {
  Node* v = viewport();
  Node* c = content();
  if (!v || !c) return {0, 1};
  Ui& ui = engine().ui();
  const ScreenRect vr = ui.RectOf(v), cr = ui.RectOf(c);
  const float rangeX = cr.width - vr.width, rangeY = cr.height - vr.height;
  const float x = rangeX > 0 ? std::clamp((vr.x - cr.x) / rangeX, 0.0f, 1.0f) : 0.0f;
  const float y = rangeY > 0 ? std::clamp((vr.y - cr.y) / rangeY, 0.0f, 1.0f) : 1.0f;
  return {x, y};
}

void ScrollView::SetNormalizedPosition(Vector2 p) {
  Node* v = viewport();
  Node* c = content();
  if (!v || !c) return;
  auto* rect = c->GetComponent<UiRect>();
  if (!rect) return;
  Ui& ui = engine().ui();
  const ScreenRect vr = ui.RectOf(v), cr = ui.RectOf(c);
  const Vector2 s = ui.ScaleOf(c->parent());
  if (horizontal) {
    const float range = std::max(0.0f, cr.width - vr.width);
    const float wantX = vr.x - std::clamp(p.x, 0.0f, 1.0f) * range;
    // A zero scale has no offset that would give the wanted place, so the axis is left alone.
    if (s.x != 0) rect->anchoredPosition.x += (wantX - cr.x) / s.x;
  }
  if (vertical) {
    const float range = std::max(0.0f, cr.height - vr.height);
    const float wantY = vr.y - std::clamp(p.y, 0.0f, 1.0f) * range;
    if (s.y != 0) rect->anchoredPosition.y += (wantY - cr.y) / s.y;
  }
}

// The other axis is read back and passed on, so it keeps its place.
void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollView::ScrollIntoView(Node* target) {
  Node* v = viewport();
  Node* c = content();
  if (!v || !c || !target) return;
  auto* rect = c->GetComponent<UiRect>();
  if (!rect) return;
  Ui& ui = engine().ui();
  const ScreenRect vr = ui.RectOf(v);
  const Vector2 at = ui.RectOf(target).Center();
  const Vector2 s = ui.ScaleOf(c->parent());
  // An axis moves only when the target's centre is outside the viewport, and then the two centres
  // meet.
  if (vertical && (at.y < vr.y || at.y > vr.y + vr.height) && s.y != 0)
    rect->anchoredPosition.y += (vr.Center().y - at.y) / s.y;
  if (horizontal && (at.x < vr.x || at.x > vr.x + vr.width) && s.x != 0)
    rect->anchoredPosition.x += (vr.Center().x - at.x) / s.x;
}

}  // namespace engine
