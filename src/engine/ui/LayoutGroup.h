#pragma once
// Places the active children of its node in a row, a column or a grid, from
// the top-left corner inward, and can fit its own size to them. The UI
// rebuilds every layout before it answers a hit test or a walk;
// Ui::RebuildLayoutImmediate does one subtree at once, innermost first.
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class LayoutGroup : public UiComponent {
 public:
  unsigned uiKinds() const override { return kUiLayout; }
  enum class Direction { Horizontal, Vertical, Grid };
  enum class Align { Start, Center, End };

  void Load(const nlohmann::json& fields) override;
  // Places the children; their sizes must be final (the UI rebuilds inner layouts first).
  void Arrange();

  Direction direction = Direction::Vertical;
  float spacing = 0;
  // Left, right, top, bottom.
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  // Across the direction: where a child narrower than the group sits.
  Align childAlignment = Align::Start;
  // The group's own size follows its children (width for a row, height for a column and a grid).
  bool fitContent = false;
  // Grid only.
  Vector2 cellSize{100, 100};
  Vector2 gridSpacing;
  int columns = 0;  // 0: as many as the width holds
};

}  // namespace engine
