/*
 * Computes a tutor's bonus and prices from its value row and turns them into text. Bonus and
 * prices are cached with the level they were computed for, so a level change makes the next read
 * recompute them. The upgrade price builds on the unlock price, and the displayed bonus builds on
 * the raw bonus text. Upgrades go through the base class first and are announced only on success.
 */
#include "club/TutorControl.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/EventManager.h"
#include "runtime/Decimal.h"
#include "runtime/NumberText.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigTutor.h"
#include "tables/ConfigValueTutor.h"

namespace {

// A float that Decimal cannot represent counts as 0.
runtime::Decimal DecimalOfFloat(float v) {
  runtime::Decimal d;
  if (runtime::Decimal::FromFloat(v, d) != runtime::DecimalStatus::Ok) return runtime::Decimal(0);
  return d;
}

void AnnounceRosterChange() {
  EventManager::inst().Dispatch(
      EventName::FLUSH_RED_DOT_UI,
      runtime::Box::Enum(CommonEnum::RedDotSystemType::Achievement,
                         std::string(EnumName(CommonEnum::RedDotSystemType::Achievement))));
  EventManager::inst().Dispatch(EventName::FLUSH_CHAPTER_MANAGER_UI);
}

}  // namespace

// An unknown kind, or a null row, is logged and leaves the header's default kind in place.
TutorControl::TutorControl(const ConfigTutor* row, CommonType type) : CommonControlBase(row, type) {
  const std::string text = row ? row->extraValueType : std::string();
  if (std::optional<TutorManager::ExtraValueType> kind = ParseExtraValueType(text)) {
    extraValueType = *kind;
  } else {
    engine::Log::Error("<" + text + "> 转化 Enum 失败！");
  }
  if (isUnlock) ShowModel();
}

const ConfigValueTutor* TutorControl::GetConfigValueTutor() {
  // The flag also remembers a null result, so a tutor without a value row is looked up once.
  if (!valueRead_) {
    valueRead_ = true;
    configValueTutor_ = ConfigValueTutor::Tem(soleID);
  }
  return configValueTutor_;
}

const std::string& TutorControl::GetEffectValue() {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  const std::int32_t l = std::clamp(level, 0, std::max(maxLevel, 0));
  if (effectItem1Value.level != l) {
    const ConfigValueTutor* row = GetConfigValueTutor();
    runtime::Decimal value(0);
    if (row) {
      runtime::Decimal grown, sum;
      // The bonus is base + level * growth: base 0.1, growth 0.05 and level 4 give 0.3.
      runtime::Decimal::Multiply(runtime::Decimal(l), DecimalOfFloat(row->buffValue_GrowthFactor), grown);
      runtime::Decimal::Add(DecimalOfFloat(row->buffValue_Base), grown, sum);
      value = sum;
    }
    effectItem1Value.value = value.ToString();
    effectItem1Value.level = l;
  }
  return effectItem1Value.value;
}

const std::optional<std::string>& TutorControl::GetEffectValue_UIString() {
  if (!templateRead) {
    templateRead = true;
    if (configTutor) getEffectValue_UI = ConfigManager::inst().GetLanguage(configTutor->paramLanguageKey);
  }
  return getEffectValue_UI;
}

std::string TutorControl::GetEffectValue_UI(std::int32_t, std::int32_t) {
  float x = 0.0f;
  if (!runtime::TryParseFloat(GetEffectValue(), x)) x = 0.0f;
  // Every kind except offline output is scaled by 100, so 0.25 is shown as 25.
  if (extraValueType != TutorManager::ExtraValueType::OffLineOutput) x = x * 100.0f;
  std::string text = GetEffectValue_UIString().value_or("");
  const std::string shown = runtime::GeneralText(x);
  const std::string mark = "{0}";
  // The search resumes behind the inserted number, so each mark is replaced once and inserted text
  // is not scanned again.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + shown.size()))
    text.replace(at, mark.size(), shown);
  return text;
}

std::optional<std::string> TutorControl::GetUnlockNeedValue() {
  if (unlockNeedValue.level != level) {
    const ConfigValueTutor* row = GetConfigValueTutor();
    unlockNeedValue.value = runtime::GeneralText(row ? row->unlockNeed : 0.0f);
    unlockNeedValue.level = level;
  }
  return unlockNeedValue.value;
}

std::optional<std::string> TutorControl::GetUpgradeNeedValue() {
  if (upgradeNeed.level != level) {
    const ConfigValueTutor* row = GetConfigValueTutor();
    float unlockPrice = 0.0f;
    if (!runtime::TryParseFloat(GetUnlockNeedValue().value_or(""), unlockPrice)) unlockPrice = 0.0f;
    const float growth = row ? row->diamondNeed_GrowthFactor : 0.0f;
    // The price rises linearly from the unlock price: 100 with growth 20 at level 3 gives 160, and
    // level 0 costs the unlock price itself.
    const float steps = growth * static_cast<float>(level);
    upgradeNeed.value = runtime::GeneralText(unlockPrice + steps);
    upgradeNeed.level = level;
  }
  return upgradeNeed.value;
}

bool TutorControl::Upgrade(std::int32_t newLevel) {
  // A refused upgrade returns here, so no refresh events go out for an unchanged tutor.
  if (!CommonControlBase::Upgrade(newLevel)) return false;
  AnnounceRosterChange();
  return true;
}

bool TutorControl::Upgrade() {
  if (!CommonControlBase::Upgrade()) return false;
  AnnounceRosterChange();
  return true;
}
