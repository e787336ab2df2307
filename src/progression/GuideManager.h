#pragma once
#include <optional>

#include "foundation/SingletonBehaviour.h"

class GuideManager : public foundation::SingletonBehaviour<GuideManager> {
 public:
  void Init();
  // The stored flag "IsCompleteAllGuide", read once.
  bool IsCompleteAllGuide();
  // The step the player is on and whether its trigger has fired.
  int GetCurGuideIndex();
  bool GetCurIsTrigget();

 private:
  std::optional<bool> complete;
};
