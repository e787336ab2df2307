/*
 * Platform entry points that mostly just note their call in CallRecord. Some also make sure that a
 * persistent object of a given name exists.
 */
#include "platform/PlatformHooks.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"

namespace {
// Looks among the root nodes first, so repeated calls share one object; only a new node needs
// DontDestroyOnLoad.
engine::Node* PersistentObject(const char* name) {
  auto& eng = engine::Engine::Current();
  if (engine::Node* n = eng.FindRoot(name)) return n;
  engine::Node* n = eng.CreateNode(name);
  n->DontDestroyOnLoad();
  return n;
}
struct ReporterSlot : foundation::SingletonTemplate<ReporterSlot> {
  engine::Ref<ActiveReporterCompent> instance;
};
}  // namespace

void IapManager::Init() {
  PersistentObject(kObjectName);
  CallRecord::Add("IapManager.Init");
}

void PelkoAdTracker::Init() {
  PersistentObject(kObjectName);
  CallRecord::Add("PelkoAdTracker.Init");
}

ActiveReporterCompent* ActiveReporterCompent::inst() {
  auto& slot = ReporterSlot::inst();
  // The call is recorded only when a component is added, not when the stored one is returned.
  if (auto* r = slot.instance.get()) return r;
  auto* r = PersistentObject("ActiveReporterCompent")->AddComponent<ActiveReporterCompent>();
  slot.instance = r->ref<ActiveReporterCompent>();
  CallRecord::Add("ActiveReporterCompent.inst");
  return r;
}

void ZuAdsManager::Init() { CallRecord::Add("ZuAdsManager.Init"); }
void AdsManager::Init() { CallRecord::Add("AdsManager.Init"); }

void Voice::SetMusic(bool on, bool actNow) {
  // The arguments are spelled out, as in "Voice.SetMusic(True,False)".
  CallRecord::Add(std::string("Voice.SetMusic(") + (on ? "True" : "False") + "," + (actNow ? "True" : "False") + ")");
}
void Voice::SetVoice(bool on) { CallRecord::Add(std::string("Voice.SetVoice(") + (on ? "True" : "False") + ")"); }
void Voice::PlayBgMusic() { CallRecord::Add("Voice.PlayBgMusic"); }

// Only writes the event name to the log.
void AttributionEventHelper::TrackEvent(const std::string& eventName) { engine::Log::Info(eventName); }
