/*
 * Evaluates the chapter list anew on each call, so a claimed reward clears the condition by the
 * next flush.
 */
#include "progression/RedDotSystemControl_ChapterUnlock.h"

#include "club/ChapterManager.h"

namespace RedDotSystemControl {

bool ChapterUnlock::IsActive() {
  for (const auto& chapter : ChapterManager::inst()->GetChapterControlList())
    if (chapter && chapter->isUnlock && !chapter->IsGetCompleteReward() && chapter->GetIsCompleteConstruction())
      return true;
  return false;
}

}  // namespace RedDotSystemControl
