/*
 * Declares an attribute that overrides the value calculation and hooks into unlock and upgrade to
 * follow the level change.
 */
#pragma once
// Usable queue places.
#include "club/AttributeBase.h"

namespace Chapter {

class Item1 : public AttributeBase {
 public:
  Item1(const std::string& chapterID, const runtime::Handler& OnUpgrade);
  void Unlock(const runtime::Handler& callBack = {}) override;
  void Upgrade(const runtime::Handler& callBack = {}) override;
  const Value& GetOtherValue() override;
};

}  // namespace Chapter
