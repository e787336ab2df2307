/*
 * Decides whether an element may be acted on and which graphic shows its state. A graphic set from
 * code wins over the loaded path, and the path wins over the node's own graphic.
 */
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void Selectable::Load(const nlohmann::json& f) {
  uijson::Read(f, "interactable", interactable_);
  uijson::Read(f, "targetGraphic", targetPath_);
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(node());
}

Graphic* Selectable::targetGraphic() const {
  if (targetSet_) return static_cast<Graphic*>(target_.get());
  if (!targetPath_.empty())
    if (Node* n = node()->Find(targetPath_)) return n->GetComponent<Graphic>();
  return node()->GetComponent<Graphic>();
}

// Null clears the choice, so targetGraphic goes back to the path or the node's own graphic.
void Selectable::SetTargetGraphic(Graphic* g) {
  targetSet_ = g != nullptr;
  target_ = g ? Ref<Component>(g->shared_from_this()) : Ref<Component>();
}

}  // namespace engine
