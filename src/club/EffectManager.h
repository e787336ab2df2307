#pragma once
#include "foundation/Singleton.h"

class EffectManager : public foundation::SingletonTemplate<EffectManager> {
 public:
  void Init();
};
