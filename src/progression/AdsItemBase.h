#pragma once
// Base of the rewarded-ad slots that the ad registry holds.
#include <memory>

#include "platform/AdsManager.h"

class AdsItemBase {
 public:
  explicit AdsItemBase(AdsType type) : adsType(type) {}
  virtual ~AdsItemBase() = default;
  // Works out the slot's state and resumes its timer.
  virtual void Init() {}

  AdsType adsType;
};

// The slot of a type as the game builds it (the registry's default maker).
std::shared_ptr<AdsItemBase> MakeAdsItem(AdsType type);
