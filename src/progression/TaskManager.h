#pragma once
#include "foundation/SingletonBehaviour.h"

class TaskManager : public foundation::SingletonBehaviour<TaskManager> {
 public:
  void Init();
};
