/*
 * Reports its value after each successful upgrade and formats it as a percentage for display.
 */
#include "club/Item4.h"

#include "runtime/Decimal.h"

namespace Chapter {

Item4::Item4(const std::string& chapterID, const runtime::Handler& onUpgrade)
    : AttributeBase(CommonEnum::GF_StatusRecordType::Item_4) {
  Init(4, chapterID, "item4", onUpgrade);
}

void Item4::Unlock(const runtime::Handler& callBack) { AttributeBase::Unlock(callBack); }

void Item4::Upgrade(const runtime::Handler& callBack) {
  if (!UpgradeCommon(callBack)) return;
  Report(GetOtherValue().value.value_or(""));
}

std::string Item4::GetOtherValue_UI() {
  runtime::Decimal value, percent;
  // Unreadable, zero and negative values all show as "0". A value of 0.125 shows as 12.5, because
  // the format keeps at most two decimals and drops trailing zeros.
  if (!runtime::Decimal::TryParse(GetOtherValue().value.value_or(""), value)) return "0";
  runtime::Decimal::Multiply(value, runtime::Decimal(100), percent);
  if (percent > runtime::Decimal(0)) return percent.ToString("0.##");
  return "0";
}

}  // namespace Chapter
