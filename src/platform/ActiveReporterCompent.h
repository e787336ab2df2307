#pragma once
#include "engine/Node.h"

// Holder of the in-game log console.
class ActiveReporterCompent : public engine::Component {
 public:
  static ActiveReporterCompent* inst();
};
