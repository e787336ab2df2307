/*
 * Creates the node a manager component is put on, asking ManagerRoot for the parent first.
 */
#include "foundation/SingletonBehaviour.h"

#include "engine/Engine.h"
#include "foundation/ManagerRoot.h"

namespace foundation {

engine::Node* MakeManagerNode(const std::string& name) {
  engine::Node* parent = ManagerRoot();
  return engine::Engine::Current().CreateNode(name, parent);
}

}  // namespace foundation
