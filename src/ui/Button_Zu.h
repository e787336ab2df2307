#pragma once
// The game's button: every press gives the click sound (unless silenced), a
// light haptic when vibration is on, and an extra press event; press and
// release drive its press animation. The toolkit delivers a press only to an
// active, interactable button, so a grey or hidden button gives neither sound
// nor event.
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Listeners.h"

class Button_Zu : public engine::Button {
 public:
  static constexpr const char* kPressController = "UI/Animation/Btn_Base";
  static constexpr const char* kPressSound = "Common:button";
  static constexpr const char* kPressedTrigger = "Pressed";
  static constexpr const char* kNormalTrigger = "Normal";

  engine::Listeners<> callBackOnPointerDown{"Button_Zu pointer down"};
  bool isCloseButtonSound = false;

  void CloseButtonSound() { isCloseButtonSound = true; }
  void Start() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
  engine::Animator* animator() const { return _animator.get(); }

 private:
  // A trigger of the press animation; an animator with nothing to play is left alone.
  void PressAnimation(const char* trigger);
  engine::Ref<engine::Animator> _animator;
};
