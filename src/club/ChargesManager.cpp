#include "club/ChargesManager.h"

#include "foundation/CallRecord.h"

void ChargesManager::Init() { CallRecord::Add("ChargesManager.Init"); }
