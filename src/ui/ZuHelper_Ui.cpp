/*
 * UI helpers that tolerate missing pieces: a null animator, image or node, a missing controller or
 * a sprite that fails to load ends the call early and leaves the target as it was.
 */
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ZuHelper.h"

void ZuHelper::ResetAllTriggers(engine::Animator* animator) {
  if (!animator || !animator->controller()) return;
  // Parameters of other types and triggers not set are passed over.
  for (const auto& p : animator->controller()->parameters())
    if (p.type == engine::AnimatorParameterType::Trigger && animator->IsTriggerSet(p.name)) animator->ResetTrigger(p.name);
}

bool ZuHelper::SetUISprite(engine::Image* image, const std::string& spriteName) {
  if (!image) return false;
  auto sprite = LoadAssetManager::inst().LoadUISprite(spriteName);
  if (!sprite) return false;
  image->SetSprite(sprite);
  return true;
}

void ZuHelper::ForceRebuildLayoutImmediate(engine::Node* rect) {
  if (!rect || !rect->activeInHierarchy()) return;
  rect->engine().ui().RebuildLayoutImmediate(rect);
}
