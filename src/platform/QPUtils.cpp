#include "platform/QPUtils.h"

#include "engine/Log.h"
#include "foundation/CallRecord.h"

void QPUtils::Start() {
  PlatformFacts::inst().started = true;
  CallRecord::Add("QPUtils.Start");
  CallAction(137, "");
}

void QPUtils::SetVarnikNativeAndroidVersion(int version) {
  CallRecord::Add("QPUtils.SetVarnikNativeAndroidVersion(" + std::to_string(version) + ")");
}

void QPUtils::ClearAllLocalNotifications() {
  CallRecord::Add("QPUtils.ClearAllLocalNotifications");
  CallAction(49, "");
}

void QPUtils::AddCommonLocalNotifications(const std::string& nextDay, const std::string& midday,
                                          const std::string& evening) {
  CallRecord::Add("QPUtils.AddCommonLocalNotifications(" + nextDay + "|" + midday + "|" + evening + ")");
}

std::string QPUtils::GetDeviceUID() {
  const auto& f = PlatformFacts::inst().facts;
  return f.deviceUid.empty() ? f.androidId : f.deviceUid;
}

void QPUtils::CallAction(int action, const std::string& argument) {
  CallRecord::Add("native(" + std::to_string(action) + "," + argument + ")");
}

bool QPUtils::IsStarted() { return PlatformFacts::inst().started; }
