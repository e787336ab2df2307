/*
 * Progress is read live from ChapterManager's spin total; nothing is cached here.
 */
#include "progression/AchievementControl_TurntableNumber.h"

#include "club/ChapterManager.h"

float AchievementControl_TurntableNumber::GetCurValue() {
  return static_cast<float>(ChapterManager::inst()->GetTurntableTotalNumber());
}
