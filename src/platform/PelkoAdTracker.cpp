/*
 * Turns native ad messages, text fields joined by "###", into attribution events. Init creates one
 * persistent object, and Awake registers it in TrackerState with the scene values that go into
 * each revenue event. Messages arrive by name through OnMessage; one with too few fields is logged
 * and dropped.
 */
#include "platform/PelkoAdTracker.h"

#include "device/NativeLibrary.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/Singleton.h"
#include "platform/AttributionEventHelper.h"

namespace {
// Kept outside the component so the static getters work without one: until Awake runs they give
// null, 0 and an empty text.
struct TrackerState : foundation::SingletonTemplate<TrackerState> {
  engine::Ref<PelkoAdTracker> instance;
  std::int32_t sceneId = 0;
  std::string sceneDesp;
};
}  // namespace

void PelkoAdTracker::Init() {
  CallRecord::Add("PelkoAdTracker.Init");
  // Init does not store the instance itself. Awake does, and this test relies on that to keep a
  // second call from creating another object.
  if (TrackerState::inst().instance) return;
  engine::Node* node = engine::Engine::Current().CreateNode(kObjectName);
  node->DontDestroyOnLoad();
  node->AddComponent<PelkoAdTracker>();
}

PelkoAdTracker* PelkoAdTracker::Instance() { return TrackerState::inst().instance.get(); }
std::int32_t PelkoAdTracker::sceneId() { return TrackerState::inst().sceneId; }
const std::string& PelkoAdTracker::sceneDesp() { return TrackerState::inst().sceneDesp; }

void PelkoAdTracker::Awake() {
  TrackerState& s = TrackerState::inst();
  s.instance = ref<PelkoAdTracker>();
  s.sceneId = 1;
  s.sceneDesp = "Default";
}

void PelkoAdTracker::Start() { engine::Log::Info("Pelko Ad Tracker Start."); }

bool PelkoAdTracker::OnMessage(std::string_view method, const std::string& argument) {
  if (method == "TrackPelkoAdEvent") {
    TrackPelkoAdEvent(argument);
    return true;
  }
  if (method == "TrackPelkoAdIPUEvent") {
    TrackPelkoAdIPUEvent(argument);
    return true;
  }
  return false;
}

void PelkoAdTracker::TrackPelkoAdEvent(const std::string& message) {
  engine::Log::Info("Pelko Ad Track Event : " + message);
  const std::vector<std::string> fields = device::SplitKeepEmpty(message, delimeter);
  // Fields 0 to 4 are read below, so five are needed; extra ones are ignored.
  // "show###banner###0.5###net###u1" sends the event show with type banner, ecpm 0.5, sdk_name net
  // and pid u1, plus item_id 1 and description Default from Awake.
  if (fields.size() <= 4) {
    engine::Log::Error("Wrong Parameter for Pelko Ad Tracker. Num of Params : " + std::to_string(fields.size()));
    return;
  }
  const TrackerState& s = TrackerState::inst();
  AttributionEventHelper::TrackEvent(fields[0], {{SceneIdParam, std::to_string(s.sceneId)},
                                                 {SceneDespParam, s.sceneDesp},
                                                 {AdTypeParam, fields[1]},
                                                 {AdEcpmParam, fields[2]},
                                                 {AdSdkNetworkParam, fields[3]},
                                                 {AdUnitIdParam, fields[4]}});
}

void PelkoAdTracker::TrackPelkoAdIPUEvent(const std::string& message) {
  engine::Log::Info("Pelko Ad Track IPU Event : " + message);
  const std::vector<std::string> fields = device::SplitKeepEmpty(message, delimeter);
  // Two fields are enough here, and no scene values are added.
  if (fields.size() <= 1) {
    engine::Log::Error("Wrong Parameter for Pelko Ad Tracker IPU Event. Num of Params : " +
                       std::to_string(fields.size()));
    return;
  }
  AttributionEventHelper::TrackEvent(fields[0], {{AdLabelParam, fields[1]}});
}
