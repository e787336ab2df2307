#pragma once
// Sits on a tutorial step's target element: lifts it above the overlay (its
// own canvas one order above the guide layer) and hears its taps.
#include "engine/Node.h"
#include "engine/ui/Listeners.h"

namespace engine {
class Button;
class Canvas;
class HitTester;
}  // namespace engine

class GuideComponent : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  // -1 stands for whatever step the component belongs to.
  void OnActive(int index);
  void OnKill(int index);
  void OnClick();

  bool IsRaised() const;

  int guideIndex = 0;
  engine::Ref<engine::HitTester> graphicRaycaster;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Button> button;

 private:
  void Detach();
  engine::ListenerId clickId = 0;
};
