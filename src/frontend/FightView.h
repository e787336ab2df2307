#pragma once
// The fight as a player sees it while the mini-game runs, for `world`: the
// level, the wave and the enemies left, the fighter and every live enemy;
// and where `fight left` and `fight right` put the finger.
#include <string>

#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace frontend {

class FightView {
 public:
  // Whether a mini-game runs (from the fighter choice to the exit).
  static bool Running();
  static std::string Show();
  // The middle of the left or right half of the screen.
  static engine::Vector2 TapPoint(engine::Engine& eng, bool right);
};

}  // namespace frontend
