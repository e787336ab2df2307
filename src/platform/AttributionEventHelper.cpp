#include "platform/AttributionEventHelper.h"

#include "engine/Log.h"

void AttributionEventHelper::TrackEvent(const std::string& eventName) { engine::Log::Info(eventName); }
