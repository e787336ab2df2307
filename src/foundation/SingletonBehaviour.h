#pragma once
// The component kind of manager: made on first use on its own object below
// the persistent "ManagerDic", named after the manager's simple type name.
#include <string>

#include "engine/Node.h"
#include "foundation/Singleton.h"

namespace foundation {

template <class T>
struct BehaviourSlot : SingletonTemplate<BehaviourSlot<T>> {
  engine::Ref<T> instance;
};

// A new object of that name below the manager root.
engine::Node* MakeManagerNode(const std::string& name);

template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  static T* inst() {
    auto& slot = BehaviourSlot<T>::inst();
    if (T* t = slot.instance.get()) return t;
    engine::Node* node = MakeManagerNode(engine::SimpleTypeName<T>());
    T* t = node->AddComponent<T>();
    slot.instance = t->template ref<T>();
    return t;
  }
  static bool Exists() { return BehaviourSlot<T>::Exists() && BehaviourSlot<T>::inst().instance; }
};

}  // namespace foundation
