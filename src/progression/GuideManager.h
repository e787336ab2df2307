#pragma once
#include <optional>

#include "foundation/SingletonBehaviour.h"

class GuideManager : public foundation::SingletonBehaviour<GuideManager> {
 public:
  void Init();
  // The stored flag "IsCompleteAllGuide", read once.
  bool IsCompleteAllGuide();

 private:
  std::optional<bool> complete;
};
