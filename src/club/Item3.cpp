#include "club/Item3.h"

#include "engine/Log.h"

namespace Chapter {

Item3::Item3(const std::string& chapterID, const runtime::Handler& onUpgrade)
    : AttributeBase(CommonEnum::GF_StatusRecordType::Item_3) {
  Init(3, chapterID, "item3", onUpgrade);
}

void Item3::Unlock(const runtime::Handler& callBack) { AttributeBase::Unlock(callBack); }

void Item3::Upgrade(const runtime::Handler& callBack) {
  if (!UpgradeCommon(callBack)) return;
  if (level == 1) OnPlayOutput_Vending();
  Report(GetOtherValue().value.value_or(""));
}

// The vending machine arrives with the scene; until then its start is only noted.
void Item3::OnPlayOutput_Vending() { engine::Log::Info("Item3.OnPlayOutput_Vending <" + chapterID + ">"); }

}  // namespace Chapter
