#include "progression/AdsItemBase.h"

// Until the slot kinds exist, every type gets a slot that does nothing.
std::shared_ptr<AdsItemBase> MakeAdsItem(AdsType type) { return std::make_shared<AdsItemBase>(type); }
