/*
 * Turns an object towards its camera on each update, and passes animation events on to handlers
 * set from outside.
 */
#include "club/SceneDecorations.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"

void LookAtToCamera::Load(const nlohmann::json& fields) { ReadNodeRef(targetCamera, fields, "targetCamera"); }

void LookAtToCamera::Update() {
  engine::Node* target = targetCamera.get();
  if (!target) return;
  // The direction runs from this object to the camera, so its forward axis points at the camera.
  node()->SetRotation(engine::Quaternion::LookRotation(target->position() - node()->position()));
}

engine::Animator* Animator_Zu::GetAnimator() {
  // A found animator is kept; a failed search leaves null and is repeated on the next call.
  if (!animator) animator = node()->GetComponent<engine::Animator>();
  return animator;
}

bool Animator_Zu::SetTrigger(const std::string& triggerName) {
  engine::Animator* a = GetAnimator();
  if (!a) return false;
  a->SetTrigger(triggerName);
  return true;
}

void Animator_Zu::CallBack_OnComplete_Zu() {
  if (onComplete) onComplete(runtime::Box());
}

void Animator_Zu::CallBack_OnUpdate_Zu() {
  if (onUpdate) onUpdate(runtime::Box());
}

bool Animator_Zu::OnMessage(std::string_view method, const std::string&) {
  if (method == "CallBack_OnComplete_Zu") {
    CallBack_OnComplete_Zu();
    return true;
  }
  if (method == "CallBack_OnUpdate_Zu") {
    CallBack_OnUpdate_Zu();
    return true;
  }
  // False tells the caller that the message was not one of the two events handled here.
  return false;
}
