/*
 * Progress is one total for the whole game, whichever tier is current.
 */
#pragma once
// Counts prize-wheel spins so far.
#include "progression/AchievementBase.h"

class AchievementControl_TurntableNumber : public AchievementBase {
 public:
  AchievementControl_TurntableNumber() : AchievementBase(CommonEnum::AchievementType::TurntableNumber) {}
  float GetCurValue() override;
};
