/*
 * Loads a canvas's sorting fields, registers it with the UI on waking, and decides whether it
 * sorts by itself.
 */
#include "engine/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void Canvas::Load(const nlohmann::json& f) {
  uijson::Read(f, "overrideSorting", overrideSorting);
  uijson::Read(f, "sortingOrder", sortingOrder);
}

void Canvas::Awake() { serial_ = engine().ui().AddCanvas(this); }

bool Canvas::IsSortRoot() const {
  if (overrideSorting) return true;
  // Disabled canvases are passed over, so a canvas below only disabled ones counts as a root.
  for (Node* p = node()->parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

}  // namespace engine
