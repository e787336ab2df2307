#pragma once
// Self-test of the arbitrary-precision subtraction, read in the log.
#include "foundation/Singleton.h"

class ZuMathf : public foundation::SingletonTemplate<ZuMathf> {
 public:
  void Init() {}
  void TestMathf();
};
