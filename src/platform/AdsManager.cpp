/*
 * Builds a map from ad type to slot on the first request and answers later requests from it. Init
 * and GetAdsControlItem both go through GetAdsControlDic, so either one may come first. A
 * replacement factory has to be set before that, because the map is not rebuilt.
 */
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

namespace {
constexpr runtime::EnumNameTable<AdsType, 5> kAdsTypeNames{{
    {AdsType::Default, "Default"}, {AdsType::GiftBag, "GiftBag"},
    {AdsType::DirectGetCoinOrToken, "DirectGetCoinOrToken"}, {AdsType::SpeedUp, "SpeedUp"},
    {AdsType::ExpUp, "ExpUp"}}};
}  // namespace

std::string EnumName(AdsType value) { return runtime::NameIn(kAdsTypeNames, value); }
template <> std::optional<AdsType> ParseEnum(std::string_view text) { return runtime::ParseIn(kAdsTypeNames, text); }

void AdsManager::SetSlotFactory(SlotFactory factory) { FactorySlot::inst().factory = std::move(factory); }

const AdsManager::AdsControlDic& AdsManager::GetAdsControlDic() {
  if (adsControlDic) return *adsControlDic;
  // Stored before the slots are made, so a factory that calls back in here gets the partly filled
  // map and does not start a second build.
  adsControlDic = std::make_unique<AdsControlDic>();
  const SlotFactory& factory = FactorySlot::inst().factory;
  for (AdsType type : {AdsType::GiftBag, AdsType::DirectGetCoinOrToken, AdsType::SpeedUp, AdsType::ExpUp}) {
    // A set factory fully replaces MakeAdsItem: if it returns null, that type is left out with no
    // fallback.
    std::shared_ptr<AdsItemBase> slot = factory ? factory(type) : MakeAdsItem(type);
    if (slot) (*adsControlDic)[type] = std::move(slot);
  }
  adsShowObjs.clear();
  // Shares the same slots in the map's order, by ascending enum value.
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
