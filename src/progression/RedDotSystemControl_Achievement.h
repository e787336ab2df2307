#pragma once
// Some achievement kind, not complete, has a tier to claim.
#include "progression/RedDotSystemBase.h"

namespace RedDotSystemControl {

class Achievement : public RedDotSystemBase {
 public:
  bool IsActive() override;
  using RedDotSystemBase::IsActive;
};

}  // namespace RedDotSystemControl
