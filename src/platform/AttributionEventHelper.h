#pragma once
#include <string>

// The install-attribution SDK's wrapper: names are logged, nothing is sent.
class AttributionEventHelper {
 public:
  static void TrackEvent(const std::string& eventName);
};
