#pragma once
#include "foundation/SingletonBehaviour.h"

class ConsumerManager : public foundation::SingletonBehaviour<ConsumerManager> {
 public:
  void Awake() override;
};
