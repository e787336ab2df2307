#pragma once
// An endless back-and-forth slide of a card background: 7.5 s per sweep from
// its start value to -1056; it pauses while disabled and resumes where it stopped.
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

class AutoMove_CardUIBg : public engine::Component {
 public:
  static constexpr float speed = 7.5f;
  static constexpr float kEnd = -1056;
  float getValue = 0;

  void Load(const nlohmann::json& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool IsMoving() const { return moveAnimation.IsPlaying(); }

 private:
  engine::Tween moveAnimation;
  engine::Ref<engine::UiRect> rect;
};
