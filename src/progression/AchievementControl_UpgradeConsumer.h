#pragma once
// Counts the tier's student type's level.
#include "progression/AchievementBase.h"

class AchievementControl_UpgradeConsumer : public AchievementBase {
 public:
  AchievementControl_UpgradeConsumer() : AchievementBase(CommonEnum::AchievementType::UpgradeConsumer) {}
  float GetCurValue() override;
};
