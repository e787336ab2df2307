/*
 * Declares an attribute that keeps the inherited value calculation and replaces only its display
 * text, besides reporting its upgrades.
 */
#pragma once
// Vending output bonus.
#include "club/AttributeBase.h"

namespace Chapter {

class Item5 : public AttributeBase {
 public:
  Item5(const std::string& chapterID, const runtime::Handler& OnUpgrade);
  void Unlock(const runtime::Handler& callBack = {}) override;
  void Upgrade(const runtime::Handler& callBack = {}) override;
  std::string GetOtherValue_UI() override;
};

}  // namespace Chapter
