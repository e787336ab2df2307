#pragma once
// The component kind of manager: made on first use on its own object below
// the persistent "ManagerDic", named after the manager's simple type name.
#include "engine/Engine.h"
#include "foundation/GameManager.h"
#include "foundation/Singleton.h"

namespace foundation {

template <class T>
struct BehaviourSlot : SingletonTemplate<BehaviourSlot<T>> {
  engine::Ref<T> instance;
};

template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  static T* inst() {
    auto& slot = BehaviourSlot<T>::inst();
    if (T* t = slot.instance.get()) return t;
    engine::Node* parent = GameManager::inst()->GetManagerObj();
    engine::Node* node = engine::Engine::Current().CreateNode(engine::SimpleTypeName<T>(), parent);
    T* t = node->AddComponent<T>();
    slot.instance = t->template ref<T>();
    return t;
  }
  static bool Exists() { return BehaviourSlot<T>::Exists() && BehaviourSlot<T>::inst().instance; }
};

}  // namespace foundation
