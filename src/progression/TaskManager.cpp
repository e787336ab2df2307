#include "progression/TaskManager.h"

#include "foundation/CallRecord.h"

void TaskManager::Init() { CallRecord::Add("TaskManager.Init"); }
