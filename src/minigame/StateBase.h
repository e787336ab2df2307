#pragma once
// One state of a fighter: the current one gets the fighter's frame step and
// its taps. A fighter changes state only through PlayerSystem::TransState.
#include "engine/Math.h"
#include "minigame/MiniGameTypes.h"

namespace MiniGames {

class StateBase {
 public:
  // Gap beyond the dash reach at which a tap walks instead.
  static constexpr float MaxMoveDistance = 3.0f;
  // A plain step and a back-step.
  static constexpr float minMoveDistance = 1.0f;
  // The player's fighter closes frame time x 11 of its remaining way.
  static constexpr float moveSpeed = 11.0f;

  virtual ~StateBase() = default;
  virtual PlayerState state() const = 0;
  virtual void Enter() = 0;
  virtual void Update() = 0;
  virtual void Exit() = 0;
  virtual void Control(Orientation orientation) = 0;
  virtual void Move() = 0;

  engine::Vector3 targetPosition;
  bool isMove = false;
  bool isTeleport = false;
};

}  // namespace MiniGames
