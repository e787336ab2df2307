#include "progression/AdsItemBase.h"

#include "progression/AdsItem_DirectGetCoinOrToken.h"

// Until the slot kinds exist, every slot stays in Default and grants nothing.
namespace {
constexpr runtime::EnumNameTable<AdsState, 6> kAdsStateNames{{
    {AdsState::Default, "Default"}, {AdsState::Start, "Start"}, {AdsState::Show, "Show"},
    {AdsState::Active, "Active"}, {AdsState::CD, "CD"}, {AdsState::Waiting, "Waiting"}}};
}  // namespace

std::string EnumName(AdsState value) { return runtime::NameIn(kAdsStateNames, value); }

AdsItemBase::AdsItemBase(AdsType t) : name(EnumName(t)), type(t) {}
bool AdsItemBase::IsCanActive() { return false; }
AdsState AdsItemBase::RefreshAdsState(double& seconds) {
  seconds = 0;
  return AdsState::Default;
}
void AdsItemBase::Kill() {}
void AdsItemBase::Init() {}
void AdsItemBase::OnClose() {}
void AdsItemBase::OnActive(double, const runtime::Handler&) {}
void AdsItemBase::Active(double) {}
void AdsItemBase::Close(double) {}
float AdsItemBase::GetTargetValue() { return 0; }
const ConfigAds* AdsItemBase::GetConfig() { return config; }
double AdsItemBase::GetSurplusActiveTime() { return 0; }
const runtime::DateTime& AdsItemBase::GetActiveDate() { return activeDate; }
void AdsItemBase::SetTimeDic(const TimeDic& durations) {
  for (const auto& [s, v] : durations)
    if (v >= 0) timeDic[s] = v;
}
std::string AdsItemBase::GetEventKey_ActiveTime() const { return "REFRESH_ADS_ACTIVE_TIME" + name; }
std::string AdsItemBase::GetEventKey_RefreshUI() const { return GetEventKey_ActiveTime() + "GetEventKey_RefreshUI"; }
std::string AdsItemBase::GetEventKey_RefreshWatchNumer() const { return "REFRESH_ADS_WATCHES_NUMBER" + name; }
void AdsItemBase::AdsStart() {}
void AdsItemBase::StopActive() {}

CommonEnum::MoneyType AdsItem_DirectGetCoinOrToken::GetCurMoneyType() { return CommonEnum::MoneyType::Default; }

std::shared_ptr<AdsItemBase> MakeAdsItem(AdsType type) {
  if (type == AdsType::DirectGetCoinOrToken) return std::make_shared<AdsItem_DirectGetCoinOrToken>();
  return std::make_shared<AdsItemBase>(type);
}
