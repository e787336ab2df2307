#pragma once
// Base output of the vending machine.
#include "club/AttributeBase.h"

namespace Chapter {

class Item3 : public AttributeBase {
 public:
  Item3(const std::string& chapterID, const runtime::Handler& OnUpgrade);
  void Unlock(const runtime::Handler& callBack = {}) override;
  void Upgrade(const runtime::Handler& callBack = {}) override;
  // Starts the vending machine; the machine itself comes with the scene.
  virtual void OnPlayOutput_Vending();
};

}  // namespace Chapter
