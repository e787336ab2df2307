#pragma once
// A canvas draws its subtree. A canvas with no canvas above it is a root,
// drawn at its sort order; a canvas inside another draws with its parent
// unless it overrides the sort order. Graphics take taps only when their
// nearest canvas has an enabled hit tester.
#include <cstdint>

#include "engine/ui/UiComponent.h"

namespace engine {

class Canvas : public UiComponent {
 public:
  unsigned uiKinds() const override { return kUiCanvas; }
  void Load(const nlohmann::json& fields) override;
  void Awake() override;

  bool overrideSorting = false;
  int sortingOrder = 0;
  void SetOverrideSorting(bool on) { overrideSorting = on; }
  void SetSortingOrder(int order) { sortingOrder = order; }

  // Whether this canvas is drawn at its own sort order (a root or an override).
  bool IsSortRoot() const;
  // Order of first activation; breaks ties between root canvases of one sort order.
  std::uint64_t serial() const { return serial_; }

 private:
  std::uint64_t serial_ = 0;
};

// Lets the graphics of the canvas on its node take taps.
class HitTester : public UiComponent {
 public:
  unsigned uiKinds() const override { return kUiHitTester; }
};

}  // namespace engine
