#pragma once
// The platform layer's application component: base of the first scene's object.
#include "engine/Node.h"
#include "foundation/Singleton.h"

class QPApplication : public engine::Component {
 public:
  static constexpr const char* kObjectName = "_VKLibraryBridge_";

  void Awake() override;
  void Start() override { SuperOnStart(); }
  void LateUpdate() override;

  virtual void SuperOnAwake();
  virtual void SuperOnStart() { OnApplicationStart(); }
  virtual void SuperLateUpdate() {}
  virtual void ApplicationDidEnterBackground() {}
  virtual void ApplicationWillEnterForeground() {}
  virtual void OnApplicationStart() {}
  virtual void OnMoreGameEvent() {}

  static QPApplication* Instance();
};
