#pragma once
// The registry of the ad reward slots.
#include <cstdint>

#include "foundation/SingletonBehaviour.h"

enum class AdsType : std::int32_t { Default = 0, GiftBag = 1, DirectGetCoinOrToken = 2, SpeedUp = 3, ExpUp = 4 };

class AdsManager : public foundation::SingletonBehaviour<AdsManager> {
 public:
  void Init();
};
