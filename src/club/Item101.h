#pragma once
// Coins a student pays per visit, before bonuses.
#include "club/AttributeBase.h"

namespace Chapter {

class Item101 : public AttributeBase {
 public:
  Item101(const std::string& chapterID, const runtime::Handler& OnUpgrade);
  const Value& GetUpgradeNeed() override;
  void Unlock(const runtime::Handler& callBack = {}) override;
  void Upgrade(const runtime::Handler& callBack = {}) override;
  const Value& GetOtherValue() override;
};

}  // namespace Chapter
