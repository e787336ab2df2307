#pragma once
// Counts 1 once the tier's tutor is unlocked.
#include "progression/AchievementBase.h"

class AchievementControl_UnlockTutor : public AchievementBase {
 public:
  AchievementControl_UnlockTutor() : AchievementBase(CommonEnum::AchievementType::UnlockTutor) {}
  float GetCurValue() override;
  bool IsCanGetReward() override;
};
