/*
 * Adds up growth per level into a speed-up and applies it to a base interval to get the time
 * between arrivals. The sum is cached as text, and both the percentage for display and the
 * interval are read back from that text, so GetOtherValue is the single source for them.
 */
#include "club/Item2.h"

#include "engine/Log.h"
#include "foundation/ZuHelper.h"
#include "runtime/Decimal.h"
#include "runtime/NumberText.h"
#include "tables/ConfigValueBase.h"
#include "tables/ConfigValueGrowthFactor.h"

namespace Chapter {

Item2::Item2(const std::string& chapterID, const runtime::Handler& onUpgrade)
    : AttributeBase(CommonEnum::GF_StatusRecordType::Item_2) {
  Init(2, chapterID, "item2", onUpgrade);
}

void Item2::Unlock(const runtime::Handler& callBack) { AttributeBase::Unlock(callBack); }

void Item2::Upgrade(const runtime::Handler& callBack) {
  if (!UpgradeCommon(callBack)) return;
  Report(runtime::GeneralText(GetCreateConsumerIntervalTime()));
}

const Value& Item2::GetOtherValue() {
  if (otherValue.level == level && otherValue.value) return otherValue;
  const ConfigValueBase* row = GetConfig();
  if (!row) engine::Log::Error(" config is null !  < item2 >");
  float v = row ? row->baseValue : 0.0f;
  // The range includes both ends, so the initial level already adds its own growth. Growths of
  // 0.1, 0.2 and 0.3 for levels 1 to 3 on a baseValue of 0 give 0.6 at level 3.
  for (std::int32_t i = row ? row->intiLevel : 0; i <= level; ++i) {
    const ConfigValueGrowthFactor* growth = ConfigValueGrowthFactor::Tem(i);
    if (!growth) {
      engine::Log::Error(" ConfigValueGrowthFactor is null !  < item2 >");
      // A level without a growth row adds nothing, and the later levels still count.
      continue;
    }
    v = v + growth->item2_Chapter1;
  }
  otherValue.value = runtime::GeneralText(v);
  otherValue.level = level;
  return otherValue;
}

std::string Item2::GetOtherValue_UI() {
  if (otherValueUI.level == level && otherValueUI.value) return *otherValueUI.value;
  runtime::Decimal value, percent;
  // Text that does not parse is shown as 0 percent; 0.25 becomes 25.
  if (!runtime::Decimal::TryParse(GetOtherValue().value.value_or(""), value)) value = runtime::Decimal(0);
  runtime::Decimal::Multiply(value, runtime::Decimal(100), percent);
  otherValueUI.value = ZuHelper::TryStringToString(percent.ToString());
  otherValueUI.level = level;
  return *otherValueUI.value;
}

const ConfigValueBase* Item2::GetCreateConsumerIntervalTimeValue() {
  // The flag, not the pointer, marks the lookup as done, so a row that was not found is not
  // searched for again.
  if (!intervalRead_) {
    intervalRead_ = true;
    createConsumerIntervalTimeValue_ = ConfigValueBase::Tem("creatInterval", chapterID);
  }
  return createConsumerIntervalTimeValue_;
}

float Item2::GetCreateConsumerIntervalTime() {
  const std::string text = GetOtherValue().value.value_or("");
  float v = 0.0f;
  if (!runtime::TryParseFloat(text, v)) {
    engine::Log::Error("<" + text + ">  -- !!!");
    return 0.0f;
  }
  const ConfigValueBase* row = GetCreateConsumerIntervalTimeValue();
  const float cb = row ? row->baseValue : 0.0f;
  // The speed-up acts on the arrival rate, not on the interval. A base of 10 seconds and a value
  // of 0.25 give 0.1 x 1.25 = 0.125 arrivals per second, which is 8 seconds.
  const float rate = 1.0f / cb;
  const float faster = v + 1.0f;
  const float perSecond = rate * faster;
  return 1.0f / perSecond;
}

}  // namespace Chapter
