/*
 * Each state keeps a plain, non-owning pointer to its enemy, names its PlayerState and fills in
 * only the callbacks it needs. Control and Move are empty in all of them: walking happens in
 * Update, and no taps are acted on. Attack and Hit carry a timer that runs between Enter and Exit.
 */
#pragma once
// An enemy's states: Idle, Walk, Attack, Hit, Dead.
#include <string>

#include "minigame/StateBase.h"

namespace MiniGames {

class PlayerControl_Enemy;

// Does nothing per frame, so the enemy stays here until other code calls TransState.
class State_Enemy_Idle : public StateBase {
 public:
  explicit State_Enemy_Idle(PlayerControl_Enemy* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Idle; }
  void Enter() override;
  void Update() override {}
  void Exit() override {}
  void Control(Orientation) override {}
  void Move() override {}
  PlayerControl_Enemy* control;
};

// Closes 0.8 of the gap ahead per second.
class State_Enemy_Walk : public StateBase {
 public:
  static constexpr float moveSpeed_Enemy = 0.8f;
  explicit State_Enemy_Walk(PlayerControl_Enemy* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Walk; }
  void Enter() override {}
  void Update() override;
  void Exit() override {}
  void Control(Orientation) override {}
  void Move() override {}
  PlayerControl_Enemy* control;
  // Filled on the first Update and used both as the animator tag to test and as the trigger to
  // set, so the two must share one name.
  std::string animationName;
};

// One blow a second while the player's fighter stands within reach.
class State_Enemy_Attack : public StateBase {
 public:
  static constexpr double transStateInterval = 1.0;
  explicit State_Enemy_Attack(PlayerControl_Enemy* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Attack; }
  void Enter() override;
  void Update() override;
  // Zero means that no timer is running, and Update then returns at once.
  void Exit() override { enterTime = 0; }
  void Control(Orientation) override {}
  void Move() override {}
  PlayerControl_Enemy* control;
  double enterTime = 0;
};

// Holds the enemy for a second after a blow, then returns it to Idle. Another blow within that
// second costs health but does not extend the wait.
class State_Enemy_Hit : public StateBase {
 public:
  static constexpr double transStateInterval = 1.0;
  explicit State_Enemy_Hit(PlayerControl_Enemy* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Hit; }
  void Enter() override;
  void Update() override;
  void Exit() override { enterTime = 0; }
  void Control(Orientation) override {}
  void Move() override {}
  PlayerControl_Enemy* control;
  double enterTime = 0;
};

// A final state: the work is done in Enter, no callback leads out, and TakeABeating ignores a
// fighter that is in it.
class State_Enemy_Dead : public StateBase {
 public:
  explicit State_Enemy_Dead(PlayerControl_Enemy* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Dead; }
  void Enter() override;
  void Update() override {}
  void Exit() override {}
  void Control(Orientation) override {}
  void Move() override {}
  PlayerControl_Enemy* control;
};

}  // namespace MiniGames
