#include "platform/IapManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"

namespace {
engine::Node* PersistentObject(const char* name) {
  auto& eng = engine::Engine::Current();
  if (engine::Node* n = eng.FindRoot(name)) return n;
  engine::Node* n = eng.CreateNode(name);
  n->DontDestroyOnLoad();
  return n;
}
}  // namespace

void IapManager::Init() {
  PersistentObject(kObjectName);
  CallRecord::Add("IapManager.Init");
}
