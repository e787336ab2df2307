#pragma once
// A scroll view: a content node moved inside a viewport that clips it.
#include <string>

#include "engine/ui/UiComponent.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class ScrollView : public UiComponent {
 public:
  unsigned uiKinds() const override { return kUiScroll; }
  void Load(const nlohmann::json& fields) override;
  void Awake() override;

  bool horizontal = false;
  bool vertical = true;
  // Paths below the scroll view's node.
  std::string viewportPath = "Viewport";
  std::string contentPath = "Viewport/Content";

  Node* viewport() const;
  Node* content() const;
  // 0..1 on each axis: (0, 1) shows the content's top-left corner, (1, 0) its bottom-right.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  void SetVerticalNormalizedPosition(float y);
  void SetHorizontalNormalizedPosition(float x);
  // Moves the content so the node's centre lies in the viewport, as a finger would scroll to it.
  void ScrollIntoView(Node* descendant);
};

}  // namespace engine
