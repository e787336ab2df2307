/*
 * Places a node's active children in a row, a column or a grid by writing their rectangles.
 * Arrange measures the group, collects the children that take part, positions them in child order
 * and can then resize the group to fit. Child anchors, sizes and positions are overwritten on each
 * call, while pivots are kept.
 */
#include "engine/ui/LayoutGroup.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace engine {

void LayoutGroup::Load(const nlohmann::json& f) {
  std::string d;
  uijson::Read(f, "direction", d);
  if (d == "Horizontal") direction = Direction::Horizontal;
  if (d == "Grid") direction = Direction::Grid;
  uijson::Read(f, "spacing", spacing);
  // The order is left, right, top, bottom. An entry that is not a number counts as 0.
  if (auto it = f.find("padding"); it != f.end() && it->is_array() && it->size() == 4) {
    float v[4] = {};
    for (int i = 0; i < 4; ++i)
      if ((*it)[i].is_number()) v[i] = (*it)[i].get<float>();
    paddingLeft = v[0];
    paddingRight = v[1];
    paddingTop = v[2];
    paddingBottom = v[3];
  }
  std::string a;
  uijson::Read(f, "childAlignment", a);
  if (a == "Center") childAlignment = Align::Center;
  if (a == "End") childAlignment = Align::End;
  uijson::Read(f, "fitContent", fitContent);
  uijson::Read(f, "cellSize", cellSize);
  uijson::Read(f, "gridSpacing", gridSpacing);
  uijson::Read(f, "columns", columns);
}

void LayoutGroup::Arrange() {
  Ui& ui = engine().ui();
  auto* own = node()->GetComponent<UiRect>();
  const Vector2 ownSize = ui.UnscaledSizeOf(node());
  std::vector<UiRect*> kids;
  for (const auto& c : node()->children())
    if (c->activeInHierarchy())
      if (auto* r = c->GetComponent<UiRect>(); r && !r->ignoreLayout) kids.push_back(r);

  // Children hang from the group's top-left corner, each at its own pivot.
  auto place = [](UiRect* r, float left, float top, Vector2 size) {
    r->anchorMin = r->anchorMax = {0, 1};
    r->size = size;
    // Y grows upwards, so distances from the top are negative. A 100 by 40 child at left 10, top
    // 20 with a centred pivot gets (60, -40).
    r->anchoredPosition = {left + size.x * r->pivot.x, -top - size.y * (1 - r->pivot.y)};
  };
  auto across = [&](float room, float extent) {
    switch (childAlignment) {
      case Align::Center: return (room - extent) / 2;
      case Align::End: return room - extent;
      case Align::Start: break;
    }
    return 0.0f;
  };

  if (direction == Direction::Grid) {
    int cols = columns;
    if (cols <= 0) {
      // One extra gap is added because n columns need only n - 1 gaps: 320 of room with cells of
      // 100 and gaps of 10 gives 330 / 110 = 3 columns. At least one column is kept however narrow
      // the group is.
      const float room = ownSize.x - paddingLeft - paddingRight + gridSpacing.x;
      cols = std::max(1, static_cast<int>(std::floor(room / (cellSize.x + gridSpacing.x))));
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
      const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
      place(kids[i], paddingLeft + static_cast<float>(col) * (cellSize.x + gridSpacing.x),
            paddingTop + static_cast<float>(row) * (cellSize.y + gridSpacing.y), cellSize);
    }
    if (fitContent && own) {
      // Rounds up, so 7 children in 3 columns take 3 rows.
      const int rows = kids.empty() ? 0 : (static_cast<int>(kids.size()) + cols - 1) / cols;
      own->size.y = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                    static_cast<float>(std::max(0, rows - 1)) * gridSpacing.y;
    }
    return;
  }

  const bool row = direction == Direction::Horizontal;
  float at = row ? paddingLeft : paddingTop;
  for (UiRect* k : kids) {
    // Read before place, which overwrites the child's anchors and size.
    const Vector2 size = ui.UnscaledSizeOf(k->node());
    if (row) {
      place(k, at, paddingTop + across(ownSize.y - paddingTop - paddingBottom, size.y), size);
      at += size.x + spacing;
    } else {
      place(k, paddingLeft + across(ownSize.x - paddingLeft - paddingRight, size.x), at, size);
      at += size.y + spacing;
    }
  }
  // Takes back the gap added after the last child; with no children there was none to remove.
  if (!kids.empty()) at -= spacing;
  // Only the extent along the flow changes, so the alignment across it, worked out from ownSize,
  // still holds.
  if (fitContent && own) {
    if (row) {
      own->size.x = at + paddingRight;
    } else {
      own->size.y = at + paddingBottom;
    }
  }
}

}  // namespace engine
