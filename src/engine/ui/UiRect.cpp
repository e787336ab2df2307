/*
 * Loads a UI rectangle's authored fields over its defaults, and answers for drawn geometry by
 * asking the engine's Ui to place the node, since the fields alone say nothing of the parents'
 * rectangles and scales.
 */
#include "engine/ui/UiRect.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace engine {

void UiRect::Load(const nlohmann::json& f) {
  uijson::Read(f, "anchorMin", anchorMin);
  uijson::Read(f, "anchorMax", anchorMax);
  uijson::Read(f, "pivot", pivot);
  uijson::Read(f, "anchoredPosition", anchoredPosition);
  uijson::Read(f, "size", size);
  uijson::Read(f, "clipsChildren", clipsChildren);
  uijson::Read(f, "ignoreLayout", ignoreLayout);
}

ScreenRect UiRect::ScreenRectNow() const { return engine().ui().RectOf(node()); }

Vector2 UiRect::RectSize() const { return engine().ui().UnscaledSizeOf(node()); }

}  // namespace engine
