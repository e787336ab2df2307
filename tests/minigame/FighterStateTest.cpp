// The fighters' states: the combo, what leaving a state drops, re-asking for
// the current state, and how a blow taken restarts an enemy's wait.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "minigame/FighterFixture.h"
#include "minigame/State_MainPlayer.h"

namespace {

using MiniGames::AttackType;
using MiniGames::Orientation;
using MiniGames::PlayerState;

class FighterStates : public minigame_testing::FightTest {};

TEST_F(FighterStates, TheComboRunsBoxingKickGroupBoxingWhateverThePause) {
  auto& p = Player();
  Frames(1);
  std::vector<AttackType> blows;
  for (int pause : {7, 12, 180, 7, 600, 7}) {
    p.Control(Orientation::Right);
    auto* attack = dynamic_cast<MiniGames::State_MainPlayer_Attack*>(p.CurrentStateBase());
    ASSERT_NE(attack, nullptr);
    blows.push_back(attack->curAttackType);
    EXPECT_EQ(p.GetAnimator()->GetFloat("Blend"), static_cast<float>(attack->curAttackType));
    RunFrames(pause);
  }
  EXPECT_EQ(blows, (std::vector<AttackType>{AttackType::Boxing, AttackType::Kick, AttackType::GroupBoxing,
                                            AttackType::Boxing, AttackType::Kick, AttackType::GroupBoxing}));
}

TEST_F(FighterStates, AHitDuringAWalkEndsItWhereTheFighterStands) {
  host->stepEnemies = false;
  auto& p = Player();
  Enemy(8);
  Frames(1);
  p.Control(Orientation::Right);
  Frames(3);
  const float x = X(p);
  EXPECT_GT(x, 0.5f);
  p.TakeABeating(1, AttackType::Boxing);
  EXPECT_EQ(p.CurrentState(), PlayerState::Hit);
  Seconds(1);
  EXPECT_EQ(X(p), x);
  // The next tap plans afresh from there.
  p.Control(Orientation::Right);
  EXPECT_EQ(p.CurrentState(), PlayerState::Attack);
  Seconds(1);
  EXPECT_NEAR(X(p), 7.7f - 2.1f, 1e-3f);
}

TEST_F(FighterStates, AHitLeavesAPendingBlowUnstruck) {
  host->stepEnemies = false;
  auto& p = Player();
  auto& e = Enemy(2);
  Frames(1);
  p.Control(Orientation::Right);  // a dash is due at the next step
  p.TakeABeating(1, AttackType::Boxing);
  Frames(2);
  EXPECT_FLOAT_EQ(e.attributeHp, e.attributeMaxHp);
  EXPECT_EQ(X(p), 0);
}

TEST_F(FighterStates, AskingForTheCurrentStateRestartsNothing) {
  auto& e = Enemy(5);
  engine::Animator* a = e.GetAnimator();
  // Built with Idle current but never entered: asking for Idle plays nothing.
  EXPECT_EQ(e.CurrentState(), PlayerState::Default);
  e.TransState(PlayerState::Idle);
  EXPECT_FALSE(a->IsTriggerSet("Idle"));
  e.TransState(PlayerState::Walk);
  e.TransState(PlayerState::Idle);
  EXPECT_TRUE(a->IsTriggerSet("Idle"));
  a->ResetTrigger("Idle");
  e.TransState(PlayerState::Idle);
  EXPECT_FALSE(a->IsTriggerSet("Idle"));

  // The player's fighter has no walk state.
  auto& p = Player();
  p.TransState(PlayerState::Walk);
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Error, "TransState is error ! <tutor:1>  -- 的StateDic中没有此 <Walk>"));
  EXPECT_EQ(p.CurrentState(), PlayerState::Default);
}

TEST_F(FighterStates, TheHitReactionReplaysForEveryBlow) {
  auto& p = Player();
  engine::Animator* a = p.GetAnimator();
  p.TakeABeating(1, AttackType::Boxing);
  EXPECT_TRUE(a->IsTriggerSet("Hit"));
  Frames(1);
  EXPECT_FALSE(a->IsTriggerSet("Hit"));
  p.TakeABeating(1, AttackType::Kick);
  EXPECT_EQ(p.CurrentState(), PlayerState::Hit);
  EXPECT_TRUE(a->IsTriggerSet("Hit"));
}

TEST_F(FighterStates, ABlowTakenRestartsTheEnemysSecondOfWaiting) {
  auto& p = Player();
  auto& e = Enemy(1.2f);
  e.attributeHp = e.attributeMaxHp = 100000;
  while (e.CurrentState() != PlayerState::Attack) Frames(1);
  const float full = p.attributeHp;
  RunFrames(30);
  p.Control(Orientation::Right);  // lands at the next step: Hit, then Attack again
  Frames(1);
  EXPECT_EQ(e.CurrentState(), PlayerState::Attack);
  RunFrames(59);
  EXPECT_EQ(p.attributeHp, full);  // 1.5 s since it squared up, under 1 s since the blow
  Frames(1);
  EXPECT_EQ(p.attributeHp, full - e.attributeAttackValue);
}

TEST_F(FighterStates, ADeadEnemyPlaysDeadAloneAndDecidesNoMore) {
  Player();
  auto& e = Enemy(3);
  Frames(2);
  ASSERT_EQ(e.CurrentState(), PlayerState::Walk);
  auto keep = host->enemies.front().second;  // hold it past its removal to look at it
  engine::Animator* a = e.GetAnimator();
  a->SetTrigger("Walk");
  e.TakeABeating(1000, AttackType::GroupBoxing);
  EXPECT_EQ(e.CurrentState(), PlayerState::Dead);
  EXPECT_TRUE(a->IsTriggerSet("Dead"));
  EXPECT_FALSE(a->IsTriggerSet("Walk"));
  EXPECT_FALSE(a->IsTriggerSet("Hit"));
  const float x = X(e);
  e.OnUpdate();
  EXPECT_EQ(e.CurrentState(), PlayerState::Dead);
  EXPECT_EQ(X(e), x);
}

}  // namespace

namespace {

TEST_F(FighterStates, AWalkingEnemyTakesUpItsWalkAgainAfterAnotherAnimation) {
  Player();
  auto& e = Enemy(6);
  Frames(3);
  ASSERT_EQ(e.CurrentState(), PlayerState::Walk);
  engine::Animator* a = e.GetAnimator();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Walk"));
  a->Play("Hit");
  Frames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Walk"));
}

}  // namespace
