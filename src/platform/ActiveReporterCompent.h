#pragma once
#include "engine/Node.h"

// Holder of the in-game log console.
class ActiveReporterCompent : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ActiveReporterCompent";
  static constexpr const char* kReporterTemplate = "compent_Reporter";

  // Creates the persistent holder once and answers it.
  static ActiveReporterCompent* inst();
  // Showing or hiding the console does nothing on this platform.
  void Active(bool /*on*/) {}
  // The console's node, made from its UI template on first use; null when the template is missing.
  engine::Node* GetReporterObj();

 private:
  engine::Ref<engine::Node> reporterObj;
};
