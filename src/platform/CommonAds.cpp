#include "platform/CommonAds.h"

#include "foundation/Singleton.h"
#include "platform/QPUtils.h"

namespace {
struct BannerState : foundation::SingletonTemplate<BannerState> {
  CommonAds::AdsPosition last = CommonAds::AdsPosition::Bottom;
};
}  // namespace

void CommonAds::ShowBanner(AdsPosition adPos) {
  BannerState::inst().last = adPos;
  // Size '5' is the automatic banner size; x -2 centres it; y -1 is the top, -2 the bottom.
  QPUtils::ShowAds("", '5', -2, adPos == AdsPosition::Top ? -1 : -2);
}

void CommonAds::ShowInterstitial() {
  if (QPUtils::IsInterstitialReady()) QPUtils::ShowInterstitial();
}

CommonAds::AdsPosition CommonAds::LastBannerPosition() { return BannerState::inst().last; }
