#pragma once
// Receiver of the native ad-revenue messages (its own persistent object).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Node.h"

class PelkoAdTracker : public engine::Component {
 public:
  static constexpr const char* kObjectName = "__PELKO_AD_TRACKER__";
  static constexpr const char* SceneIdParam = "item_id";
  static constexpr const char* SceneDespParam = "description";
  static constexpr const char* AdTypeParam = "type";
  static constexpr const char* AdEcpmParam = "ecpm";
  static constexpr const char* AdSdkNetworkParam = "sdk_name";
  static constexpr const char* AdUnitIdParam = "pid";
  static constexpr const char* AdLabelParam = "label";
  static constexpr const char* delimeter = "###";

  // Creates the receiver once; later calls do nothing.
  static void Init();
  static PelkoAdTracker* Instance();
  static std::int32_t sceneId();
  static const std::string& sceneDesp();

  // Fields event, type, eCPM, SDK name and unit id joined by "###".
  void TrackPelkoAdEvent(const std::string& message);
  // Fields event and label joined by "###".
  void TrackPelkoAdIPUEvent(const std::string& message);

  void Awake() override;
  void Start() override;
  bool OnMessage(std::string_view method, const std::string& argument) override;
};
