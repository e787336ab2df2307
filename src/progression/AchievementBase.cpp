/*
 * Walks through the reward tiers of one achievement type, using the stored number of claimed tiers
 * as the index of the current row. GetReward pays that row, saves the number plus one and then
 * renews the values cached from the row. The getters fill those caches on first use. Progress and
 * the completion flag are kept as text in DataManager, under keys built from the type's name.
 */
#include "progression/AchievementBase.h"

#include <algorithm>

#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/DataName.h"
#include "foundation/EventManager.h"
#include "foundation/TextParse.h"
#include "foundation/ZuHelper.h"
#include "runtime/NumberText.h"
#include "tables/ConfigAchievement.h"
#include "tables/ConfigManager.h"

AchievementBase::AchievementBase(CommonEnum::AchievementType type) : type(type) {}

// The enumerator name is part of the key, so renaming an enumerator would cut players off from
// their saved progress.
std::string AchievementBase::GetDataKey() const { return DataName::AchievementGetRewardProgress + EnumName(type); }

std::string AchievementBase::GetDataKey_IsComplete() const { return GetDataKey() + "GetDataKey_IsComplete"; }

std::string AchievementBase::GetCurGetRewardProgress() {
  if (!curGetRewardProgress) {
    // An absent entry counts as no tier claimed. The text is cached unparsed, and each caller
    // handles a non-number itself.
    std::string text = "0";
    if (DataManager::inst().GetData(GetDataKey())) DataManager::inst().GetData(GetDataKey(), text);
    curGetRewardProgress = text;
  }
  return *curGetRewardProgress;
}

const std::vector<const ConfigAchievement*>& AchievementBase::GetRewardConfigs() {
  if (!rewardsConfig) rewardsConfig = ConfigAchievement::Lis(EnumName(type));
  return *rewardsConfig;
}

const ConfigAchievement* AchievementBase::GetCurRewardConfig() {
  const std::string text = GetCurGetRewardProgress();
  std::int32_t p = 0;
  if (!runtime::TryParseInt32(text, p)) {
    engine::Log::Info(" <" + text + "> 转换int失败！");
    return nullptr;
  }
  const auto& rows = GetRewardConfigs();
  if (rows.empty()) {
    engine::Log::Info("<" + EnumName(type) + "> 成就配置表数据获取失败！");
    return nullptr;
  }
  const std::int32_t last = static_cast<std::int32_t>(rows.size()) - 1;
  // With 3 rows, progress 0, 1 and 2 select their own row, and 3, all claimed, stays on the last
  // one. The clamp keeps the index inside the table for negative progress too.
  return rows[static_cast<std::size_t>(std::clamp(p, 0, last))];
}

CommonEnum::MoneyType AchievementBase::GetRewardType() {
  if (rewardType) return *rewardType;
  const ConfigAchievement* row = GetCurRewardConfig();
  const std::string text = row ? row->rewardType : std::string();
  if (auto parsed = ParseEnum<CommonEnum::MoneyType>(text)) {
    rewardType = *parsed;
  } else {
    engine::Log::Info("CommonEnum.MoneyType    <" + text + ">  Enum.TryParse Error ");
    // The fallback is cached like a parsed value, so a text that names no MoneyType is logged once
    // and not at every call.
    rewardType = CommonEnum::MoneyType::Default;
  }
  return *rewardType;
}

float AchievementBase::GetCurTargetValue() {
  // Zero stands for not loaded, so a tier whose target really is 0 is looked up again each time.
  if (curTargetValue == 0)
    if (const ConfigAchievement* row = GetCurRewardConfig()) curTargetValue = static_cast<float>(row->value);
  return curTargetValue;
}

std::string AchievementBase::GetCurTargetSoleID() {
  if (!CurTargetSoleID)
    if (const ConfigAchievement* row = GetCurRewardConfig()) CurTargetSoleID = row->targetValue;
  return CurTargetSoleID.value_or("");
}

std::string AchievementBase::GetCurItemName() {
  if (!curItemName) {
    const ConfigAchievement* row = GetCurRewardConfig();
    if (row && !row->targetValue.empty()) curItemName = ConfigManager::inst().GetLanguage(row->targetValue + "Name");
  }
  return curItemName.value_or("");
}

bool AchievementBase::IsCanGetReward() { return GetCurValue() >= GetCurTargetValue(); }

bool AchievementBase::IsComplete() {
  std::int32_t p = 0;
  if (!runtime::TryParseInt32(GetCurGetRewardProgress(), p)) return false;
  // With 3 tiers, progress 2 is incomplete whatever the stored flag says; from 3 on the flag
  // decides.
  if (p < static_cast<std::int32_t>(GetRewardConfigs().size())) return false;
  if (!isCompleteString) {
    std::string text = "False";
    if (DataManager::inst().GetData(GetDataKey_IsComplete())) DataManager::inst().GetData(GetDataKey_IsComplete(), text);
    isCompleteString = text;
    if (auto parsed = ParseFlag(text)) {
      isComplete = *parsed;
    } else {
      engine::Log::Info("<" + text + ">  转化 bool 失败！");
      isComplete = false;
    }
  }
  return isComplete;
}

void AchievementBase::IsComplete(bool) {
  isComplete = true;
  // Filling the cached text as well keeps IsComplete() from reading storage again.
  isCompleteString = "True";
  DataManager::inst().SaveData(GetDataKey_IsComplete(), "True");
}

bool AchievementBase::GetReward(std::string& message) {
  message.clear();
  if (!IsCanGetReward()) {
    message = ConfigManager::inst().GetLanguage(std::string("notGet")).value_or("notGet");
    return false;
  }
  const std::string text = GetCurGetRewardProgress();
  std::int32_t p = 0;
  if (!runtime::TryParseInt32(text, p)) {
    engine::Log::Info("<" + text + "> int 值 转换失败! ");
    message = ConfigManager::inst().GetLanguage(std::string("notGet")).value_or("notGet");
    return false;
  }
  const ConfigAchievement* row = GetCurRewardConfig();
  // Needed even after IsCanGetReward passed: without a row the target stays at its unloaded 0,
  // which a current value of 0 already reaches.
  if (!row) {
    message = ConfigManager::inst().GetLanguage(std::string("notGet")).value_or("notGet");
    return false;
  }
  ZuHelper::GfTack(FileName::GF_EVENT_ACHIEVEMENT, {runtime::Box(ZuHelper::GetCurAccumulativeTime()), runtime::Box(row->soleID)});
  ChapterManager::inst()->AddToken(row->rewardValue, CommonEnum::GF_source_GetDiamond::Achievement, row->soleID, false);
  // Progress moves only after the payment, which used the row of the old number: progress "1" pays
  // the second row and saves "2". RefreshCaches must come later, since it picks the next row by
  // the new progress.
  curGetRewardProgress = std::to_string(p + 1);
  DataManager::inst().SaveData(GetDataKey(), *curGetRewardProgress);
  // The flag is written at the first claim already; the getter reads it only once every tier is claimed.
  if (!IsComplete()) IsComplete(true);
  RefreshCaches();
  EventManager::inst().Dispatch(EventName::FLUSH_RED_DOT_UI,
                                runtime::Box::Enum(CommonEnum::RedDotSystemType::Achievement,
                                                   EnumName(CommonEnum::RedDotSystemType::Achievement)));
  return true;
}

// Overwrites the cached values, because the getters fill only what is still unset and would go on
// answering for the claimed tier. After the last tier the same row is selected again.
void AchievementBase::RefreshCaches() {
  const ConfigAchievement* row = GetCurRewardConfig();
  if (!row) return;
  if (!row->targetValue.empty()) curItemName = ConfigManager::inst().GetLanguage(row->targetValue + "Name");
  curTargetValue = static_cast<float>(row->value);
  CurTargetSoleID = row->targetValue;
}
