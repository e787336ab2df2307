#pragma once
// What the front end's `world` shows of the club beyond the generic objects:
// each part of the game (devices, students, the queue, the vending machine)
// registers a describer that writes what a player sees of it, and may name
// the world objects a player would tap. Per run, so a test starts empty.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "foundation/Singleton.h"

namespace foundation {

struct WorldSight {
  // Lines as a player reads them ("device 2: level 3, busy with student 5").
  std::vector<std::string> lines;
  // Things a player can tap, with what they are ("vending machine", "floor").
  std::vector<std::pair<std::string, engine::Ref<engine::Node>>> targets;
};

class WorldSights : public SingletonTemplate<WorldSights> {
 public:
  using Describer = std::function<void(WorldSight& sight)>;

  // A describer under a name; the same name again replaces it, in its place.
  void Register(const std::string& name, Describer describer);
  void Unregister(const std::string& name);
  // Every describer in registration order, each through the engine's guard.
  WorldSight Describe() const;
  std::size_t Count() const { return describers_.size(); }

 private:
  std::vector<std::pair<std::string, Describer>> describers_;
};

}  // namespace foundation
