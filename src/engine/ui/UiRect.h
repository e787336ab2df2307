#pragma once
// The rectangle of a UI node inside its parent's: anchors (fractions of the
// parent's rectangle), a pivot, the pivot's offset from the anchors and the
// size added to the anchor box. With both anchors at one point the size is the
// rectangle's size. A UI node without a rectangle fills its parent.
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class UiRect : public UiComponent {
 public:
  unsigned uiKinds() const override { return kUiRect; }
  void Load(const nlohmann::json& fields) override;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 size{100, 100};
  // Children are only drawn and tapped inside this rectangle (a scroll view's viewport).
  bool clipsChildren = false;
  // Layout groups leave this node where it is.
  bool ignoreLayout = false;

  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // The rectangle as drawn now, after the parents' rectangles and scales.
  ScreenRect ScreenRectNow() const;
  // The drawn width and height, before this node's own scale.
  Vector2 RectSize() const;
};

}  // namespace engine
