#pragma once
// Turns an object of the club scene into a tap target: the floor (taps boost
// the club) or the vending machine (taps collect; carries the coin bubble).
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/physics/PointerHandler.h"
#include "runtime/Handler.h"

namespace engine {
class Animator;
class BoxCollider;
class WorldText;
}  // namespace engine

class TriggerCompent : public engine::Component, public engine::PointerHandler {
 public:
  inline static const std::string VendingEffectTemplateName = "effect_VendingEffect";
  inline static const std::string bubbleTextPath = "Text";

  void AddComponent();
  void AddListener_TouchSpeedUp(const runtime::Handler& callBack);
  void ActiveEffect(const std::optional<std::string>& coinValue = std::nullopt);
  engine::Animator* GetVendingAnimator();
  engine::Node* GetEffectObj();

  void OnEndDrag(const engine::PointerEvent&) override { isDrag = false; }
  void OnPointerClick(const engine::PointerEvent& event) override;
  void OnApplicationFocus(bool hasFocus) override;

  engine::BoxCollider* boxCollider = nullptr;
  runtime::Handler callBack_TouchSpeedUp;
  runtime::Handler callBack;
  bool canOnClick = false;
  engine::Animator* vendingAnimator = nullptr;
  bool vendingAnimatorRead = false;
  engine::Ref<engine::Node> effectObj;
  engine::WorldText* bubbleLabel = nullptr;
  engine::Vector3 targetScreenPoint, offset;
  bool isDrag = false;
};
