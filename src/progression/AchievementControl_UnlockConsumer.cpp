/*
 * Finds the student type named by the current tier's target ID and turns its unlock flag into
 * progress.
 */
#include "progression/AchievementControl_UnlockConsumer.h"

#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"

float AchievementControl_UnlockConsumer::GetCurValue() {
  ConsumerAttribute* c = nullptr;
  return ConsumerManager::inst()->GetControlAttributeItem(GetCurTargetSoleID(), c) && c && c->GetIsUnlock() ? 1.0f : 0.0f;
}

// Asks the unlock flag directly, without comparing progress to a goal; a failed lookup gives
// false.
bool AchievementControl_UnlockConsumer::IsCanGetReward() {
  ConsumerAttribute* c = nullptr;
  return ConsumerManager::inst()->GetControlAttributeItem(GetCurTargetSoleID(), c) && c && c->GetIsUnlock();
}
