#pragma once
// The install-attribution SDK's wrapper: names are logged, nothing is sent.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class AttributionEventHelper {
 public:
  // Parameters in the order they were given.
  using Params = std::vector<std::pair<std::string, std::string>>;

  static void TrackEvent(const std::string& eventName);
  // These reach the SDK only; on this platform they do nothing.
  static void TrackEvent(const std::string& eventName, const Params& params);
  static void TrackLevelAchievedEvent(std::int32_t) {}
  static void TrackTutorialCompleteEvent(const std::string&, const std::string&) {}

  // Sees every event handed to the wrapper, for this run (tests and tools).
  using Observer = std::function<void(const std::string& eventName, const Params& params)>;
  static void SetObserver(Observer observer);
};
