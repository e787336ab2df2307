/*
 * Runs an enemy's behaviour: closing in, striking on a timer, flinching and dying. Of these states
 * only Hit leaves by itself, for Idle; the others wait for a TransState from elsewhere. Blows go
 * straight to the player's fighter found through FightHost, and the death state reports back to
 * the same host.
 */
#include "minigame/State_Enemy.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "foundation/ZuHelper.h"
#include "minigame/Effect_Component.h"
#include "minigame/FightHost.h"
#include "minigame/PlayerControl_Enemy.h"
#include "minigame/PlayerControl_Main.h"
#include "platform/Common.h"

namespace MiniGames {
namespace {

constexpr float kModelWidth = 0.7f;

double Now() { return engine::Engine::Current().TimeDouble(); }

}  // namespace

void State_Enemy_Idle::Enter() {
  if (engine::Animator* a = control->GetAnimator()) a->SetTrigger(EnumName(PlayerState::Idle));
}

void State_Enemy_Walk::Update() {
  if (animationName.empty()) animationName = EnumName(PlayerState::Walk);
  // The trigger is set only while the animator is outside the walk, so the animation is not
  // restarted on every update.
  if (engine::Animator* a = control->GetAnimator(); a && !a->GetCurrentAnimatorStateInfo(0).IsTag(animationName))
    a->SetTrigger(animationName);
  const float d = control->MoveDistance();
  if (d <= kModelWidth) return;
  engine::Node* root = control->GetTransform();
  if (!root) return;
  engine::Vector3 target = root->position();
  target.x += control->curOrientation == Orientation::Right ? d : -d;
  // The step shrinks with the gap: at d = 5 and a 0.02 s frame the factor is 0.016 and the enemy
  // moves 0.08. At 0.7 or less it stands still.
  const float factor = engine::Engine::Current().DeltaTime() * moveSpeed_Enemy;
  control->Move(engine::Vector3::LerpClamped(root->position(), target, factor));
}

void State_Enemy_Attack::Enter() {
  enterTime = Now();
  if (engine::Animator* a = control->GetAnimator()) a->SetTrigger(EnumName(PlayerState::Idle));
}

void State_Enemy_Attack::Update() {
  const double now = Now();
  if (enterTime == 0 || !IsTimeReached(now, enterTime, transStateInterval)) return;
  // Counted from now, not from the due time, so a late frame delays the following blows instead of
  // bunching them. The first blow comes one full interval after Enter.
  enterTime = now;
  if (engine::Animator* a = control->GetAnimator()) {
    a->SetFloat("Blend", static_cast<float>(AttackType::Boxing));
    a->SetTrigger(EnumName(PlayerState::Attack));
  }
  // The swing has already been played at this point; only the damage depends on the check.
  if (!control->IsMainPlayer()) return;
  if (FightHost* host = FightHost::Current())
    if (PlayerControl_Main* player = host->GetCurrentPlayerControl_Mains())
      player->TakeABeating(control->attributeAttackValue, AttackType::Boxing);
}

void State_Enemy_Hit::Enter() {
  enterTime = Now();
  if (engine::Animator* a = control->GetAnimator()) a->SetTrigger(EnumName(PlayerState::Hit));
  if (Effect_Component* e = control->GetEffectComponent()) e->ShowEffect(PlayerState::Hit, control->curTakeABeatingType);
  Common::PlaySoundEffect("Common:hit");
}

void State_Enemy_Hit::Update() {
  if (enterTime != 0 && IsTimeReached(Now(), enterTime, transStateInterval)) control->TransState(PlayerState::Idle);
}

void State_Enemy_Dead::Enter() {
  if (engine::Animator* a = control->GetAnimator()) {
    // Clears triggers still waiting, so that an earlier Hit or Attack cannot play over the death.
    ZuHelper::ResetAllTriggers(a);
    a->SetTrigger(EnumName(PlayerState::Dead));
  }
  if (Effect_Component* e = control->GetEffectComponent()) e->ShowEffect(PlayerState::Hit, control->curTakeABeatingType);
  control->OnKill();
  // Copied because KillEnemy can drop the registry's hold on the fighter that owns soleID.
  const std::string id = control->soleID;
  if (FightHost* host = FightHost::Current()) host->KillEnemy(id);
  Common::PlaySoundEffect("Common:hit");
}

}  // namespace MiniGames
