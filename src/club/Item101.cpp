/*
 * Computes a whole-number amount from the level by a curve that is quadratic up to level 10 and
 * exponential above it, scaled by the config row.
 */
#include "club/Item101.h"

#include <cmath>

#include "engine/Log.h"
#include "runtime/NumberText.h"
#include "tables/ConfigValueBase.h"

namespace Chapter {

Item101::Item101(const std::string& chapterID, const runtime::Handler& onUpgrade)
    : AttributeBase(CommonEnum::GF_StatusRecordType::Default) {
  Init(101, chapterID, "item101", onUpgrade);
}

const Value& Item101::GetUpgradeNeed() { return MainUpgradeNeed(); }

void Item101::Unlock(const runtime::Handler& callBack) { AttributeBase::Unlock(callBack); }

void Item101::Upgrade(const runtime::Handler& callBack) {
  if (!UpgradeCommon(callBack)) return;
  Report(GetOtherValue().value.value_or(""));
}

const Value& Item101::GetOtherValue() {
  if (otherValue.level == level && otherValue.value) return otherValue;
  const ConfigValueBase* row = GetConfig();
  if (!row) engine::Log::Error(" config is null !  < item101 >");
  // A missing row makes both factors 0, so the result is the text of 0 at each level.
  const double base = row ? static_cast<double>(row->baseValue) : 0.0;
  const double a = row ? static_cast<double>(row->_a) : 0.0;
  const double l = level;
  // The branches meet at level 10, where 4 x 100 + 7 = 407 is the start of the exponential part.
  // With baseValue 2, level 3 gives 2 x 43 = 86.
  const double t = level <= 10 ? 4.0 * l * l + 7.0 : 407.0 * std::pow(a, static_cast<double>(level - 10));
  otherValue.value = runtime::GeneralText(std::floor(base * t));
  otherValue.level = level;
  return otherValue;
}

}  // namespace Chapter
