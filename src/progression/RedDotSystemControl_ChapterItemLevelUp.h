#pragma once
// One of the current chapter's five secondary attributes can be bought: an upgrade the coins cover, or an unlock the level allows.
#include "progression/RedDotSystemBase.h"

namespace RedDotSystemControl {

class ChapterItemLevelUp : public RedDotSystemBase {
 public:
  bool IsActive() override;
  using RedDotSystemBase::IsActive;
};

}  // namespace RedDotSystemControl
