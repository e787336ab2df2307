#include "platform/AdsManager.h"

#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/Singleton.h"
#include "progression/AdsItemBase.h"

namespace {
struct FactorySlot : foundation::SingletonTemplate<FactorySlot> {
  AdsManager::SlotFactory factory;
};
}  // namespace

std::string EnumName(AdsType type) {
  switch (type) {
    case AdsType::Default: return "Default";
    case AdsType::GiftBag: return "GiftBag";
    case AdsType::DirectGetCoinOrToken: return "DirectGetCoinOrToken";
    case AdsType::SpeedUp: return "SpeedUp";
    case AdsType::ExpUp: return "ExpUp";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

void AdsManager::SetSlotFactory(SlotFactory factory) { FactorySlot::inst().factory = std::move(factory); }

const AdsManager::AdsControlDic& AdsManager::GetAdsControlDic() {
  if (adsControlDic) return *adsControlDic;
  adsControlDic = std::make_unique<AdsControlDic>();
  const SlotFactory& factory = FactorySlot::inst().factory;
  for (AdsType type : {AdsType::GiftBag, AdsType::DirectGetCoinOrToken, AdsType::SpeedUp, AdsType::ExpUp}) {
    std::shared_ptr<AdsItemBase> slot = factory ? factory(type) : MakeAdsItem(type);
    if (slot) (*adsControlDic)[type] = std::move(slot);
  }
  adsShowObjs.clear();
  for (const auto& [type, slot] : *adsControlDic) adsShowObjs.push_back(slot);
  return *adsControlDic;
}

bool AdsManager::GetAdsControlItem(AdsType type, std::shared_ptr<AdsItemBase>& item) {
  item.reset();
  const AdsControlDic& dic = GetAdsControlDic();
  auto it = dic.find(type);
  if (it == dic.end()) {
    engine::Log::Error(" 没有 <" + EnumName(type) + "> 广告item类！");
    return false;
  }
  item = it->second;
  return true;
}

void AdsManager::Init() {
  CallRecord::Add("AdsManager.Init");
  for (const auto& [type, slot] : GetAdsControlDic()) slot->Init();
}
