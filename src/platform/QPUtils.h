#pragma once
// Static facade of the native bridge.
#include <string>

#include "device/DeviceFacts.h"
#include "foundation/Singleton.h"

class QPUtils {
 public:
  static void Start();
  static void SetVarnikNativeAndroidVersion(int version);
  static void ClearAllLocalNotifications();
  static void AddCommonLocalNotifications(const std::string& nextDay, const std::string& midday,
                                          const std::string& evening);
  static std::string GetDeviceUID();
  static void CallAction(int action, const std::string& argument);
  static bool IsStarted();
};

// What the phone reports about itself for this run.
class PlatformFacts : public foundation::SingletonTemplate<PlatformFacts> {
 public:
  device::DeviceFacts facts;
  bool started = false;
};
