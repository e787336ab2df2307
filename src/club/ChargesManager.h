#pragma once
#include "foundation/Singleton.h"

class ChargesManager : public foundation::SingletonTemplate<ChargesManager> {
 public:
  void Init();
};
