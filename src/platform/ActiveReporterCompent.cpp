#include "platform/ActiveReporterCompent.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/Singleton.h"

namespace {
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

ActiveReporterCompent* ActiveReporterCompent::inst() {
  auto& slot = ReporterSlot::inst();
  if (auto* r = slot.instance.get()) return r;
  auto* r = PersistentObject("ActiveReporterCompent")->AddComponent<ActiveReporterCompent>();
  slot.instance = r->ref<ActiveReporterCompent>();
  CallRecord::Add("ActiveReporterCompent.inst");
  return r;
}
