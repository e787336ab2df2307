/*
 * Progress is the level of the tutor the current tier targets, 0 when not found.
 */
#include "progression/AchievementControl_UpgradeTutor.h"

#include "club/TutorControl.h"
#include "club/TutorManager.h"

float AchievementControl_UpgradeTutor::GetCurValue() {
  TutorControl* c = nullptr;
  return TutorManager::inst().GetControlItem(GetCurTargetSoleID(), c) && c ? static_cast<float>(c->GetLevel()) : 0.0f;
}
