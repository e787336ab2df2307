/*
 * Progress is the level of the student type the current tier targets, or 0 when the lookup fails.
 */
#include "progression/AchievementControl_UpgradeConsumer.h"

#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"

float AchievementControl_UpgradeConsumer::GetCurValue() {
  ConsumerAttribute* c = nullptr;
  return ConsumerManager::inst()->GetControlAttributeItem(GetCurTargetSoleID(), c) && c ? static_cast<float>(c->GetLevel()) : 0.0f;
}
