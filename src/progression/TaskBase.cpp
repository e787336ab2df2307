/*
 * Measures a task's progress and pays its reward, on whatever chapter is current at the time of
 * the call. The kind decides which level counts, the task manager supplies the required value, and
 * GetReward pays out without checking progress itself.
 */
#include "progression/TaskBase.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "progression/TaskManager.h"
#include "tables/ConfigTask.h"

namespace TaskControl {

// A missing chapter or attribute counts as level 0, so callers need no separate failure path.
std::int32_t TaskBase::GetCurLevel(const std::string& targetValue) {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (type == CommonEnum::TaskType::ChapterLevel) return chapter ? chapter->GetLevel() : 0;
  Chapter::AttributeBase* attribute = nullptr;
  if (!chapter || !chapter->GetAttributeInfoDic().TryGetValue(targetValue, attribute) || !attribute) {
    engine::Log::Info("<" + targetValue + "> 查找 <ChapterAttribute > 失败");
    return 0;
  }
  return attribute->GetLevel();
}

// The threshold comes from the current task's row, while the level comes from this kind and the
// argument; both have to belong to the current task. With a required value of 10, level 9 fails
// and level 10 passes.
bool TaskBase::GetIsCanGet(const std::string& targetValue) {
  TaskManager* tasks = TaskManager::inst();
  if (tasks->IsComplete()) return false;
  const ConfigTask* row = nullptr;
  if (!tasks->TryTaskConfig(std::to_string(tasks->GetCurTaskProgressIndex()), row)) return false;
  return GetCurLevel(targetValue) >= row->value;
}

bool TaskBase::GetReward(CommonEnum::MoneyType rewardType, const std::string& value) {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  const bool known = rewardType == CommonEnum::MoneyType::Coin || rewardType == CommonEnum::MoneyType::Token;
  // All refusals happen before any payment, so false means nothing was paid.
  if (value.empty() || !known || !chapter) {
    engine::Log::Info("<Type: " + EnumName(rewardType) + ">    <targetValue: " + value + ">任务奖励领取失败");
    return false;
  }
  if (rewardType == CommonEnum::MoneyType::Coin) {
    // Coins belong to the current chapter, whereas tokens are added through the chapter manager.
    chapter->AddCoin(value);
  } else {
    // No row pays tokens; should one, it pays as the other token rewards do.
    ChapterManager::inst()->AddToken(value, CommonEnum::GF_source_GetDiamond::Gift);
  }
  return true;
}

}  // namespace TaskControl
