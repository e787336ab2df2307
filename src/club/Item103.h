#pragma once
// The number of training devices: the level itself.
#include "club/AttributeBase.h"

namespace Chapter {

class Item103 : public AttributeBase {
 public:
  Item103(const std::string& chapterID, const runtime::Handler& OnUpgrade);
  const Value& GetUpgradeNeed() override;
  void Unlock(const runtime::Handler& callBack = {}) override;
  void Upgrade(const runtime::Handler& callBack = {}) override;
  const Value& GetOtherValue() override;
  // The price that was paid for the current level ("0" below the initial level).
  const Value& GetLastUpgradeNeed();

  Value lastUpgradeNeed;
};

}  // namespace Chapter
