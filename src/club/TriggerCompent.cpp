/*
 * Makes a scene node tappable and passes taps to its registered handlers. canOnClick gates them:
 * registering the speed-up handler opens it, while ActiveEffect ties it to a non-empty coin text,
 * together with the bubble and the vending animator. The bubble, its label and the animator are
 * fetched on first need and then kept.
 */
#include "club/TriggerCompent.h"

#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/WorldText.h"
#include "foundation/GameManager.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ZuHelper.h"
#include "platform/AdsManager.h"
#include "platform/QPUtils.h"
#include "progression/AdsItemBase.h"

using runtime::Box;

void TriggerCompent::AddComponent() {
  // Pointer events come with the engine's input; only the collider has to be here.
  if (!boxCollider) boxCollider = node()->GetComponent<engine::BoxCollider>();
  // An existing collider is reused, so repeated calls do not stack new ones.
  if (!boxCollider) boxCollider = node()->AddComponent<engine::BoxCollider>();
}

void TriggerCompent::AddListener_TouchSpeedUp(const runtime::Handler& cb) {
  AddComponent();
  canOnClick = true;
  callBack_TouchSpeedUp = cb;
}

engine::Animator* TriggerCompent::GetVendingAnimator() {
  // The flag, not the pointer, records the lookup, so a node without "soda" is not searched again.
  if (!vendingAnimatorRead) {
    vendingAnimatorRead = true;
    engine::Node* soda = node()->Find("soda");
    vendingAnimator = soda ? soda->GetComponent<engine::Animator>() : nullptr;
  }
  return vendingAnimator;
}

engine::Node* TriggerCompent::GetEffectObj() {
  if (engine::Node* n = effectObj.get()) return n;
  // A failed load is not remembered, so the next call tries again.
  auto source = LoadAssetManager::inst().LoadPrefab(VendingEffectTemplateName, LoadAssetManager::TemplateListType::Game);
  if (!source) {
    engine::Log::Info("没有找到<" + VendingEffectTemplateName + ">预制体！");
    return nullptr;
  }
  engine::Node* n = engine::Engine::Current().Instantiate(*source, node());
  n->localPosition = {0, 0.5f, 0};
  n->localRotation = {};
  effectObj = n->ref();
  AddComponent();
  return n;
}

void TriggerCompent::ActiveEffect(const std::optional<std::string>& coinValue) {
  engine::Node* bubble = GetEffectObj();
  if (!bubbleLabel && bubble)
    if (engine::Node* t = bubble->Find(bubbleTextPath)) bubbleLabel = t->GetComponent<engine::WorldText>();
  // A missing and an empty text both hide the bubble and close the tap gate.
  const bool shown = coinValue && !coinValue->empty();
  if (shown && bubbleLabel) bubbleLabel->text = ZuHelper::TryStringToString(coinValue);
  canOnClick = shown;
  // Bubble and animator are touched only when their state differs, so repeated calls with a new
  // amount leave a running effect alone.
  if (bubble && bubble->activeSelf() != shown) bubble->SetActive(shown);
  if (engine::Animator* a = GetVendingAnimator(); a && a->enabled() != shown) a->SetEnabled(shown);
}

void TriggerCompent::OnPointerClick(const engine::PointerEvent&) {
  if (!canOnClick) return;
  if (callBack) {
    ZuHelper::GfTack("vendingMachine", {});
    callBack(Box());
  }
  if (callBack_TouchSpeedUp) {
    std::shared_ptr<AdsItemBase> slot;
    if (!AdsManager::inst()->GetAdsControlItem(AdsType::SpeedUp, slot)) return;
    // While the speed-up boost runs, floor taps do nothing.
    if (slot->state == AdsState::Active) return;
    if (GameManager::inst()->CurSettingHaptic()) QPUtils::PlayUIImpactFeedback(1);
    callBack_TouchSpeedUp(Box());
  }
}

void TriggerCompent::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  // Losing focus runs the same handler as a tap, under the same gate but without the tracking
  // call.
  if (callBack && canOnClick) callBack(Box());
}
