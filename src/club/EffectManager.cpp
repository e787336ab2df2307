#include "club/EffectManager.h"

#include "foundation/CallRecord.h"

void EffectManager::Init() { CallRecord::Add("EffectManager.Init"); }
