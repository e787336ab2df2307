/*
 * Judges the current chapter's attributes against its coins and level, both read once before the
 * loop. Without a current chapter the answer is false.
 */
#include "progression/RedDotSystemControl_ChapterItemLevelUp.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"

namespace RedDotSystemControl {

bool ChapterItemLevelUp::IsActive() {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!chapter) return false;
  const std::string coins = chapter->GetCoin();
  const std::int32_t level = chapter->GetLevel();
  for (const auto& [id, attribute] : chapter->GetAttributeInfoDic()) {
    if (!attribute || id == "101" || id == "102" || id == "103") continue;
    // The lock state picks the test: unlocked attributes are checked against coins, locked ones
    // against the chapter level.
    if (attribute->GetIsUnlock() ? attribute->GetCanUpgrade(coins) : attribute->GetCanUnlock(level)) return true;
  }
  return false;
}

}  // namespace RedDotSystemControl
