#pragma once
// Lifts a counter group of the main screen above the Centre windows and
// lowers it again, with a canvas and hit tester of its own on the group.
#include "engine/Node.h"

namespace engine {
class Canvas;
class HitTester;
}  // namespace engine

class UIGameTopObjComponent : public engine::Component {
 public:
  static constexpr int kLiftedSortingOrder = 201;

  void OnActive();
  void OnKill();

  engine::Ref<engine::HitTester> graphicRaycaster;
  engine::Ref<engine::Canvas> canvas;

 private:
  void Bind();
};
