#include "club/ConsumerManager.h"

#include "foundation/CallRecord.h"

void ConsumerManager::Awake() { CallRecord::Add("ConsumerManager.Create"); }
