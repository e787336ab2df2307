/*
 * Hands events to one replaceable observer, and logs the name of those sent without parameters.
 */
#include "platform/AttributionEventHelper.h"

#include "engine/Log.h"
#include "foundation/Singleton.h"

namespace {
struct ObserverSlot : foundation::SingletonTemplate<ObserverSlot> {
  AttributionEventHelper::Observer observer;
};
void Notify(const std::string& eventName, const AttributionEventHelper::Params& params) {
  // Checking Exists first means that an event does not create the slot when no observer was ever
  // set.
  if (ObserverSlot::Exists() && ObserverSlot::inst().observer) ObserverSlot::inst().observer(eventName, params);
}
}  // namespace

void AttributionEventHelper::TrackEvent(const std::string& eventName) {
  engine::Log::Info("<color=#0000FF>[AttributionEvent]</color> " + eventName);
  Notify(eventName, {});
}

void AttributionEventHelper::TrackEvent(const std::string& eventName, const Params& params) {
  Notify(eventName, params);
}

// Replaces the previous observer; an empty function switches notification off.
void AttributionEventHelper::SetObserver(Observer observer) { ObserverSlot::inst().observer = std::move(observer); }
