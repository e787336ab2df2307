#pragma once
// A UI element a finger can act on. The UI calls the pointer hooks only for a
// tap that reaches an active, interactable element (see Ui::TapNode).
#include <string>

#include "engine/ui/UiComponent.h"

namespace engine {

class Graphic;

class Selectable : public UiComponent {
 public:
  unsigned uiKinds() const override { return kUiSelectable; }
  void Load(const nlohmann::json& fields) override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable, enabled, and not inside a canvas group that turns interaction off.
  bool IsInteractable() const;

  // The graphic that shows the element's state; the node's own graphic unless set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  // A tap: down, up, then click, in that order, each through the engine's guard.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}

 private:
  bool interactable_ = true;
  std::string targetPath_;
  Ref<Component> target_;
  bool targetSet_ = false;
};

}  // namespace engine
