#pragma once
// Some unlocked chapter is fully built and its completion reward still waits.
#include "progression/RedDotSystemBase.h"

namespace RedDotSystemControl {

class ChapterUnlock : public RedDotSystemBase {
 public:
  bool IsActive() override;
  using RedDotSystemBase::IsActive;
};

}  // namespace RedDotSystemControl
