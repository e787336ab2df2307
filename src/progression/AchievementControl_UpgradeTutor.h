/*
 * Progress follows the current tier's target, so it can change when the tier does.
 */
#pragma once
// Counts the tier's tutor's level.
#include "progression/AchievementBase.h"

class AchievementControl_UpgradeTutor : public AchievementBase {
 public:
  AchievementControl_UpgradeTutor() : AchievementBase(CommonEnum::AchievementType::UpgradeTutor) {}
  float GetCurValue() override;
};
