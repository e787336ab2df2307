#pragma once
// The offer that pays coins or tokens at once.
#include "foundation/CommonEnum.h"
#include "progression/AdsItemBase.h"

class AdsItem_DirectGetCoinOrToken : public AdsItemBase {
 public:
  AdsItem_DirectGetCoinOrToken() : AdsItemBase(AdsType::DirectGetCoinOrToken) {}
  // The currency of the current offer (drawn on first need).
  CommonEnum::MoneyType GetCurMoneyType();
};
