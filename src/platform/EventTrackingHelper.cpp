/*
 * Calls the attribution wrapper first and the social wrapper second with unchanged arguments,
 * keeping no state; SocialEventHelper's methods have empty bodies, so what becomes of an event is
 * settled by AttributionEventHelper alone.
 */
#include "platform/EventTrackingHelper.h"

#include "platform/AttributionEventHelper.h"

void EventTrackingHelper::TrackEvent(const std::string& eventName) {
  AttributionEventHelper::TrackEvent(eventName);
  SocialEventHelper::TrackEvent(eventName);
}

void EventTrackingHelper::TrackLevelAchievedEvent(int level) {
  AttributionEventHelper::TrackLevelAchievedEvent(level);
  SocialEventHelper::TrackLevelAchievedEvent(level);
}

void EventTrackingHelper::TrackTutorialCompleteEvent(const std::string& name, const std::string& value) {
  AttributionEventHelper::TrackTutorialCompleteEvent(name, value);
  SocialEventHelper::TrackTutorialCompleteEvent(name, value);
}
