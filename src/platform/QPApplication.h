#pragma once
// The platform layer's application component: base of the first scene's
// object, which the native library reaches by the name "_VKLibraryBridge_".
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "foundation/Singleton.h"
#include "platform/QPUtils.h"

class QPApplication : public engine::Component {
 public:
  static constexpr const char* kObjectName = "_VKLibraryBridge_";
  enum class MoreGameEvent : std::int32_t { Show = 0, Close = 1, Selected = 2 };

  void Awake() override;
  void Start() override { SuperOnStart(); }
  void LateUpdate() override;
  // "Native_Callback" and the two background and foreground operations, by name.
  bool OnMessage(std::string_view method, const std::string& argument) override;

  virtual void SuperOnAwake();
  virtual void SuperOnStart() { OnApplicationStart(); }
  virtual void SuperLateUpdate() {}
  virtual void ApplicationDidEnterBackground();
  virtual void ApplicationWillEnterForeground();
  virtual void OnApplicationStart() {}
  virtual void OnMoreGameEvent(MoreGameEvent /*e*/) {}

  void Native_Callback(const std::string& message) { QPUtils::Native_Callback(message); }

  // The application object of the run, or null.
  static QPApplication* AppInstance();
  static QPApplication* Instance() { return AppInstance(); }
  // Subscriber lists; nothing in the game subscribes.
  static QPUtils::VoidEvent& onApplicationDidEnterBackground();
  static QPUtils::VoidEvent& onApplicationWillEnterForeground();
};
