/*
 * Finds or builds a single scene object that outlives scene changes, and hangs the console under
 * it on demand.
 */
#include "platform/ActiveReporterCompent.h"

#include "engine/Engine.h"
#include "foundation/CallRecord.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/Singleton.h"

namespace {
struct ReporterSlot : foundation::SingletonTemplate<ReporterSlot> {
  engine::Ref<ActiveReporterCompent> instance;
};
}  // namespace

ActiveReporterCompent* ActiveReporterCompent::inst() {
  auto& slot = ReporterSlot::inst();
  // The slot keeps a Ref, so if the component has been destroyed this yields null and a new one is
  // attached below.
  if (auto* r = slot.instance.get()) return r;
  auto& eng = engine::Engine::Current();
  // A root object already carrying the name is reused; one created here is also kept across scene
  // loads.
  engine::Node* node = eng.FindRoot(kObjectName);
  if (!node) {
    node = eng.CreateNode(kObjectName);
    node->DontDestroyOnLoad();
  }
  auto* r = node->AddComponent<ActiveReporterCompent>();
  slot.instance = r->ref<ActiveReporterCompent>();
  CallRecord::Add("ActiveReporterCompent.inst");
  return r;
}

engine::Node* ActiveReporterCompent::GetReporterObj() {
  // Made again if the earlier node has been destroyed.
  if (engine::Node* n = reporterObj.get()) return n;
  auto tpl = LoadAssetManager::inst().LoadPrefab(kReporterTemplate, LoadAssetManager::TemplateListType::UI);
  if (!tpl) return nullptr;  // the asset loader has logged the miss
  engine::Node* n = engine().Instantiate(*tpl, node());
  reporterObj = n->ref();
  return n;
}
