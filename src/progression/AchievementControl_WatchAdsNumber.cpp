/*
 * Progress is read live from ZuAdsManager's total of watched ads.
 */
#include "progression/AchievementControl_WatchAdsNumber.h"

#include "platform/ZuAdsManager.h"

float AchievementControl_WatchAdsNumber::GetCurValue() {
  return static_cast<float>(ZuAdsManager::inst().GetWatchAdsTotalNumber());
}
