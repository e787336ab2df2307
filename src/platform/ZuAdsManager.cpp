#include "platform/ZuAdsManager.h"

#include "foundation/CallRecord.h"

void ZuAdsManager::Init() { CallRecord::Add("ZuAdsManager.Init"); }
