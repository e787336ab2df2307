/*
 * Finds the tutor named by the current tier's target ID and turns its unlock flag into progress.
 */
#include "progression/AchievementControl_UnlockTutor.h"

#include "club/TutorControl.h"
#include "club/TutorManager.h"

float AchievementControl_UnlockTutor::GetCurValue() {
  TutorControl* c = nullptr;
  return TutorManager::inst().GetControlItem(GetCurTargetSoleID(), c) && c && c->GetIsUnlock() ? 1.0f : 0.0f;
}

// Decided by the unlock flag alone, not by a goal value; a failed lookup gives false.
bool AchievementControl_UnlockTutor::IsCanGetReward() {
  TutorControl* c = nullptr;
  return TutorManager::inst().GetControlItem(GetCurTargetSoleID(), c) && c && c->GetIsUnlock();
}
