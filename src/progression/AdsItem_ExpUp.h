#pragma once
// The offer of double experience for its active time.
#include "progression/AdsItemBase.h"

class AdsItem_ExpUp : public AdsItemBase {
 public:
  AdsItem_ExpUp() : AdsItemBase(AdsType::ExpUp) {}
  void Kill() override;
  void Close(double seconds) override;
};
