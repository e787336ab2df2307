#include "platform/AdsManager.h"

#include "foundation/CallRecord.h"

void AdsManager::Init() { CallRecord::Add("AdsManager.Init"); }
