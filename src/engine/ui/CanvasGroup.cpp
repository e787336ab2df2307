/*
 * Answers what the canvas groups around a node allow by walking from the node up to the root.
 */
#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

// Visits enabled groups, nearest first, until fn returns false. A group that ignores its parents
// is still visited itself before the walk ends.
template <class Fn>
void ForEachGroup(const Node* node, Fn&& fn) {
  for (const Node* n = node; n; n = n->parent())
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!fn(*g) || g->ignoreParentGroups) return;
    }
}

}  // namespace

void CanvasGroup::Load(const nlohmann::json& f) {
  uijson::Read(f, "alpha", alpha);
  uijson::Read(f, "interactable", interactable);
  uijson::Read(f, "blocksTaps", blocksTaps);
  uijson::Read(f, "ignoreParentGroups", ignoreParentGroups);
}

bool CanvasGroup::InteractableAt(const Node* node) {
  bool ok = true;
  // The assignment is also the return value, so the first group that refuses ends the walk.
  ForEachGroup(node, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksTapsAt(const Node* node) {
  bool ok = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { return ok = g.blocksTaps; });
  return ok;
}

float CanvasGroup::AlphaAt(const Node* node) {
  float a = 1;
  ForEachGroup(node, [&](const CanvasGroup& g) {
    // Two nested groups at 0.5 give 0.25.
    a *= g.alpha;
    return true;
  });
  return a;
}

}  // namespace engine
