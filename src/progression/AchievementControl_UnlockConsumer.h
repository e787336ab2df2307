#pragma once
// Counts 1 once the tier's student type is unlocked.
#include "progression/AchievementBase.h"

class AchievementControl_UnlockConsumer : public AchievementBase {
 public:
  AchievementControl_UnlockConsumer() : AchievementBase(CommonEnum::AchievementType::UnlockConsumer) {}
  float GetCurValue() override;
  bool IsCanGetReward() override;
};
