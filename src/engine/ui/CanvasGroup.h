#pragma once
// Settings for a whole subtree: its alpha, whether its graphics take taps and
// whether its elements are interactable. Nested groups multiply their alphas
// and all must allow taps and interaction, up to one that ignores its parents.
#include "engine/ui/UiComponent.h"

namespace engine {

class CanvasGroup : public UiComponent {
 public:
  unsigned uiKinds() const override { return kUiCanvasGroup; }
  void Load(const nlohmann::json& fields) override;

  float alpha = 1;
  bool interactable = true;
  bool blocksTaps = true;
  bool ignoreParentGroups = false;

  void SetAlpha(float a) { alpha = a; }

  // What the enabled groups on the node and above it allow.
  static bool InteractableAt(const Node* node);
  static bool BlocksTapsAt(const Node* node);
  static float AlphaAt(const Node* node);
};

}  // namespace engine
