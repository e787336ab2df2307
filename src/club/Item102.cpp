/*
 * Derives two separate figures from one level: a stepped factor stored as text, and a walking
 * speed that rises evenly. A successful upgrade pushes the new speed and the chapter's device time
 * to ConsumerManager.
 */
#include "club/Item102.h"

#include <cmath>

#include "club/ChapterManager.h"
#include "club/ConsumerManager.h"
#include "engine/Log.h"
#include "runtime/NumberText.h"
#include "tables/ConfigValueBase.h"

namespace Chapter {

Item102::Item102(const std::string& chapterID, const runtime::Handler& onUpgrade)
    : AttributeBase(CommonEnum::GF_StatusRecordType::Default) {
  Init(102, chapterID, "item102", onUpgrade);
}

const Value& Item102::GetUpgradeNeed() { return MainUpgradeNeed(); }

void Item102::Unlock(const runtime::Handler& callBack) { AttributeBase::Unlock(callBack); }

void Item102::Upgrade(const runtime::Handler& callBack) {
  if (!UpgradeCommon(callBack)) return;
  Report(GetOtherValue().value.value_or(""));
  // Must follow UpgradeCommon, because the speed is worked out from the level that it has just
  // raised.
  ConsumerManager::inst()->SetMoveSpeed(GetCurMoveSpeed());
  ChapterControl* cur = ChapterManager::inst()->GetCurChapterControl();
  if (cur) ConsumerManager::inst()->SetUseDeviceTime(cur->GetOtherValue_UseDeviceTime());
}

float Item102::GetCurMoveSpeed() {
  // The speed reaches speedMaxRatio at the top level: with 100 levels, level 50 gives 2 / 100 x 50
  // = 1.
  const float ratio = speedMaxRatio / static_cast<float>(GetLevelMax());
  return ratio * static_cast<float>(level);
}

const Value& Item102::GetOtherValue() {
  if (otherValue.level == level && otherValue.value) return otherValue;
  const ConfigValueBase* row = GetConfig();
  if (!row) {
    engine::Log::Error(" config is null !  < Item102 >");
    otherValue.value = std::string(1, '0');
    otherValue.level = level;
    return otherValue;
  }
  const float r = 1.0f / row->baseValue;
  std::optional<float> v;
  // Only level 1 and multiples of 5 change the factor, and the last one reached counts. With
  // baseValue 2, _a 1.5 and intiLevel 1, levels 10 to 14 all give 0.5 x 1.5^2 = 1.125.
  for (std::int32_t i = row->intiLevel; i <= level; ++i) {
    if (i == 1) v = r;
    if (i % 5 == 0) {
      const float power = static_cast<float>(std::pow(static_cast<double>(row->_a), static_cast<double>(i / 5)));
      v = r * power;
    }
  }
  if (v) otherValue.value = runtime::GeneralText(*v);
  otherValue.level = level;
  return otherValue;
}

}  // namespace Chapter
