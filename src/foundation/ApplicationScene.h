#pragma once
// The first scene's application object: runs the start-up sequence.
#include "platform/QPApplication.h"

class ApplicationScene : public QPApplication {
 public:
  void SuperOnAwake() override;
  void Initialize();
  void TriggerAppStartEvent() {}
  void OnApplicationFocus(bool hasFocus) override;
};
