/*
 * Start equips the node with the animator or graphic it lacks, then makes the graphic invisible.
 * Presses and releases run the toolkit's own handling first and then add animation, sound,
 * vibration and the extra event.
 */
#include "ui/Button_Zu.h"

#include "engine/ui/Image.h"
#include "foundation/GameManager.h"
#include "platform/Common.h"
#include "platform/QPUtils.h"

void Button_Zu::Start() {
  engine::Node* n = node();
  if (!_animator) {
    auto* a = n->GetComponent<engine::Animator>();
    if (!a) {
      a = n->AddComponent<engine::Animator>();
      // Only an animator added here gets the shared controller; one already on the node keeps its
      // own.
      a->SetController(kPressController);
    }
    _animator = a->ref<engine::Animator>();
  }
  engine::Graphic* target = targetGraphic();
  if (!target) {
    auto* image = n->GetComponent<engine::Image>();
    if (!image) image = n->AddComponent<engine::Image>();
    SetTargetGraphic(image);
    target = image;
  }
  // The graphic is the touch area; the children are what the player sees.
  target->SetAlpha(0);
}

void Button_Zu::PressAnimation(const char* trigger) {
  engine::Animator* a = _animator.get();
  if (a && a->isActiveAndEnabled() && a->controller()) a->SetTrigger(trigger);
}

void Button_Zu::OnPointerDown() {
  engine::Button::OnPointerDown();
  PressAnimation(kPressedTrigger);
  if (!isCloseButtonSound) Common::PlaySoundEffect(kPressSound);
  if (GameManager::inst()->CurSettingHaptic()) QPUtils::PlayUIImpactFeedback(1);
  // Listeners run last, after the sound and the haptic have been triggered.
  callBackOnPointerDown.Invoke();
}

void Button_Zu::OnPointerUp() {
  engine::Button::OnPointerUp();
  PressAnimation(kNormalTrigger);
}
