/*
 * The states differ in which callback starts their work. Attack moves on Control, Retreat on
 * Enter; Hit reacts in Control, which PlayerSystem::TakeABeating calls after a blow that leaves
 * health, and Die plays in Enter. Each holds a non-owning pointer to the fighter, and none of them
 * goes back to Idle by itself.
 */
#pragma once
// The player's fighter's states: Idle, Attack, Retreat, Hit, Die.
#include <vector>

#include "minigame/StateBase.h"

namespace MiniGames {

class PlayerControl_Main;

// Control is empty, so a tap has an effect only after another state has been made current.
class State_MainPlayer_Idle : public StateBase {
 public:
  explicit State_MainPlayer_Idle(PlayerControl_Main* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Idle; }
  void Enter() override {}
  void Update() override {}
  void Exit() override {}
  void Control(Orientation) override {}
  void Move() override {}
  PlayerControl_Main* control;
};

// Walks, dashes and strikes toward the tapped side, or steps back.
class State_MainPlayer_Attack : public StateBase {
 public:
  explicit State_MainPlayer_Attack(PlayerControl_Main* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Attack; }
  void Enter() override {}
  void Update() override;
  void Exit() override;
  void Control(Orientation orientation) override;
  void Move() override;

  // The combo in playing order, as AttackType numbers; filled on the first call.
  const std::vector<int>& GetBlendList();
  // The next blow of the combo.
  void PlayAnimation();

  PlayerControl_Main* control;
  // Not reset by Exit, so the combo carries on where it stopped after a hit or a back-step.
  int curBlendIndex = 0;
  // Chosen at the tap by PlayAnimation and read later by Update, when the dash lands.
  AttackType curAttackType = AttackType::Default;

 private:
  std::vector<int> blendList;
};

// A 1-unit step back, still facing the way it did.
class State_MainPlayer_Retreat : public StateBase {
 public:
  explicit State_MainPlayer_Retreat(PlayerControl_Main* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Retreat; }
  void Enter() override { Move(); }
  void Update() override;
  // isMove may stay set here; the next Enter works out a new target before Update uses it.
  void Exit() override {}
  void Control(Orientation) override {}
  void Move() override;
  PlayerControl_Main* control;
};

class State_MainPlayer_Hit : public StateBase {
 public:
  explicit State_MainPlayer_Hit(PlayerControl_Main* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Hit; }
  void Enter() override {}
  void Update() override {}
  void Exit() override {}
  // The hit reaction, replayed for every blow.
  void Control(Orientation orientation) override;
  void Move() override {}
  PlayerControl_Main* control;
};

// The player's final state: later blows are ignored. Unlike the enemy's Dead state, it does not
// destroy the fighter's node.
class State_MainPlayer_Die : public StateBase {
 public:
  explicit State_MainPlayer_Die(PlayerControl_Main* control) : control(control) {}
  PlayerState state() const override { return PlayerState::Die; }
  void Enter() override;
  void Update() override {}
  void Exit() override {}
  void Control(Orientation) override {}
  void Move() override {}
  PlayerControl_Main* control;
};

}  // namespace MiniGames
