#pragma once
// The base of the toolkit's components: each says what it is in one virtual
// call, so a walk over hundreds of nodes does not try every type on every component.
#include "engine/Node.h"

namespace engine {

enum UiKind : unsigned {
  kUiRect = 1u << 0,
  kUiGraphic = 1u << 1,
  kUiImage = 1u << 2,
  kUiRawImage = 1u << 3,
  kUiText = 1u << 4,
  kUiSelectable = 1u << 5,
  kUiButton = 1u << 6,
  kUiToggle = 1u << 7,
  kUiInput = 1u << 8,
  kUiCanvas = 1u << 9,
  kUiCanvasGroup = 1u << 10,
  kUiHitTester = 1u << 11,
  kUiLayout = 1u << 12,
  kUiScroll = 1u << 13,
  kUiToggleGroup = 1u << 14,
};

class UiComponent : public Component {
 public:
  // The kinds this component is, its bases' included.
  virtual unsigned uiKinds() const = 0;
};

}  // namespace engine
