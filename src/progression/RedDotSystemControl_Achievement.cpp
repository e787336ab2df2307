/*
 * Searches the achievement kinds afresh on each call and stops at the first match; null entries
 * are skipped.
 */
#include "progression/RedDotSystemControl_Achievement.h"

#include "progression/AchievementManager.h"

namespace RedDotSystemControl {

bool Achievement::IsActive() {
  for (const auto& [type, kind] : AchievementManager::inst()->GetAchievementControlDic())
    if (kind && kind->IsCanGetReward() && !kind->IsComplete()) return true;
  return false;
}

}  // namespace RedDotSystemControl
