/*
 * Collects what the registered describers write into one shared WorldSight, in list order. Names
 * are unique because Register replaces a match instead of adding a second.
 */
#include "foundation/WorldSights.h"

#include <algorithm>

#include "engine/Engine.h"

namespace foundation {

void WorldSights::Register(const std::string& name, Describer describer) {
  auto it = std::find_if(describers_.begin(), describers_.end(), [&](const auto& d) { return d.first == name; });
  if (it != describers_.end()) {
    it->second = std::move(describer);
  } else {
    describers_.emplace_back(name, std::move(describer));
  }
}

void WorldSights::Unregister(const std::string& name) {
  std::erase_if(describers_, [&](const auto& d) { return d.first == name; });
}

WorldSight WorldSights::Describe() const {
  WorldSight sight;
  // Changes made to the list meanwhile first show in the next call.
  const auto copy = describers_;  // a describer may register another meanwhile
  for (const auto& entry : copy) {
    const auto& fn = entry.second;
    // An empty function may be registered; it keeps its place and is passed over.
    if (fn) engine::Engine::Guard(("world describer " + entry.first).c_str(), [&] { fn(sight); });
  }
  return sight;
}

}  // namespace foundation
