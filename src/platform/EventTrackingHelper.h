#pragma once
// Fan-out of funnel events to the attribution and social-network wrappers.
#include <string>

// The social-network SDK's wrapper: nothing is sent on this platform.
class SocialEventHelper {
 public:
  static void TrackEvent(const std::string& /*eventName*/) {}
  static void TrackLevelAchievedEvent(int /*level*/) {}
  static void TrackTutorialCompleteEvent(const std::string& /*name*/, const std::string& /*value*/) {}
};

class EventTrackingHelper {
 public:
  static void TrackEvent(const std::string& eventName);
  static void TrackLevelAchievedEvent(int level);
  static void TrackTutorialCompleteEvent(const std::string& name, const std::string& value);
};
