/*
 * Keeps the root node in a registry singleton, so a registry reset forgets it and the next call
 * creates another.
 */
#include "foundation/RootManagerObject.h"

#include "engine/Engine.h"
#include "foundation/Singleton.h"

engine::Node* RootManagerObject::GetRootManagerObj() {
  struct Slot : foundation::SingletonTemplate<Slot> {
    engine::Ref<engine::Node> root;
  };
  auto& slot = Slot::inst();
  if (!slot.root) slot.root = engine::Engine::Current().CreateNode("RootManager")->ref();
  return slot.root.get();
}
