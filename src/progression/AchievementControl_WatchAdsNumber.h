/*
 * Progress is one total for the whole game, with no target looked up.
 */
#pragma once
// Counts completed rewarded videos.
#include "progression/AchievementBase.h"

class AchievementControl_WatchAdsNumber : public AchievementBase {
 public:
  AchievementControl_WatchAdsNumber() : AchievementBase(CommonEnum::AchievementType::WatchAdsNumber) {}
  float GetCurValue() override;
};
