/*
 * Reports its value after a successful upgrade and shows it as a percentage.
 */
#include "club/Item5.h"

#include "runtime/NumberText.h"

namespace Chapter {

Item5::Item5(const std::string& chapterID, const runtime::Handler& onUpgrade)
    : AttributeBase(CommonEnum::GF_StatusRecordType::Item_5) {
  Init(5, chapterID, "item5", onUpgrade);
}

void Item5::Unlock(const runtime::Handler& callBack) { AttributeBase::Unlock(callBack); }

void Item5::Upgrade(const runtime::Handler& callBack) {
  if (!UpgradeCommon(callBack)) return;
  Report(GetOtherValue().value.value_or(""));
}

std::string Item5::GetOtherValue_UI() {
  float v = 0.0f;
  // Text that does not read as a number counts as 0, so 0 is shown; 0.5 shows as 50.
  if (!runtime::TryParseFloat(GetOtherValue().value.value_or(""), v)) v = 0.0f;
  const float percent = v * 100.0f;
  return runtime::GeneralText(percent);
}

}  // namespace Chapter
