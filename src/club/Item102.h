#pragma once
// Training speed: the factor of the training time and the students' walking speed.
#include "club/AttributeBase.h"

namespace Chapter {

class Item102 : public AttributeBase {
 public:
  static constexpr float speedMaxRatio = 2.0f;
  Item102(const std::string& chapterID, const runtime::Handler& OnUpgrade);
  const Value& GetUpgradeNeed() override;
  void Unlock(const runtime::Handler& callBack = {}) override;
  void Upgrade(const runtime::Handler& callBack = {}) override;
  const Value& GetOtherValue() override;
  // 2 / maxLevel x level, in single precision.
  float GetCurMoveSpeed();
};

}  // namespace Chapter
