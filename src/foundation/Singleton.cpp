/*
 * Stores singletons twice: a map finds them by type, and a list owns them in order of creation.
 */
#include "foundation/Singleton.h"

namespace foundation {

std::unordered_map<std::type_index, void*>& SingletonRegistry::Map() {
  static std::unordered_map<std::type_index, void*> map;
  return map;
}

std::vector<std::shared_ptr<void>>& SingletonRegistry::Owned() {
  static std::vector<std::shared_ptr<void>> owned;
  return owned;
}

// The new generation makes every pointer cached by inst() stale, and the map is emptied before
// destructors run, so no lookup returns a dying instance.
void SingletonRegistry::Reset() {
  ++generation_;
  Map().clear();
  auto& owned = Owned();
  while (!owned.empty()) owned.pop_back();  // newest first
}

}  // namespace foundation
