#pragma once
// Base output of the vending machine, and the machine itself: it fills for a
// while, shows a coin bubble and pays what it holds on a tap or a focus loss.
#include <memory>
#include <string>

#include "club/AttributeBase.h"
#include "engine/Node.h"
#include "runtime/Decimal.h"

class TriggerCompent;

namespace Chapter {

class Item3 : public AttributeBase {
 public:
  inline static const std::string VendingTimeKey = "VendingTimeKey";

  Item3(const std::string& chapterID, const runtime::Handler& OnUpgrade);
  void Unlock(const runtime::Handler& callBack = {}) override;
  void Upgrade(const runtime::Handler& callBack = {}) override;
  // Sets the machine up on the current model and starts its first fill.
  virtual void OnPlayOutput_Vending();
  // What the machine pays now.
  runtime::Decimal GetOutput_Vending();
  void AddCoin(const runtime::Box& ignored = runtime::Box());
  engine::Node* GetTransformVending();
  std::string GetTimerKey() const { return VendingTimeKey + chapterID; }

  engine::Ref<engine::Node> transformVending;
  engine::Ref<TriggerCompent> threed_Trigger;

 private:
  void StartFill();
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Chapter
