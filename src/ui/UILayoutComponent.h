#pragma once
// On every layer node: gives the node a canvas of its own that draws at the
// layer's sort order, and a hit tester so its windows take taps.
#include "engine/Node.h"
#include "ui/UIType.h"

class UILayoutComponent : public engine::Component {
 public:
  UILayer uiLayout = UILayer::Default;
  // Sets the layer; applied now when the node is already shown, else when it first is.
  void SetLayout(UILayer layer);
  void OnEnable() override;
  void OnActive();

 private:
  bool applied = false;
};
