#pragma once
// The banner and interstitial operations of the game's facade.
#include <cstdint>

class CommonAds {
 public:
  enum class AdsPosition : std::int32_t { Top = 0, Bottom = 1 };

  // Remembers the position and shows an automatic-size banner centred there.
  static void ShowBanner(AdsPosition adPos);
  // Asks again whether an interstitial is ready and shows it when it is.
  static void ShowInterstitial();
  static AdsPosition LastBannerPosition();
};
