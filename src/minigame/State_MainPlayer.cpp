/*
 * Turns a tap into a walk, a dash with a blow, or a step back. Attack's Control records the side,
 * Move casts rays to pick the kind of move and its target, and Update carries it out on later
 * frames. Walks and back-steps share StepToward, which relies on curOrientation pointing toward
 * the target. Only the dash deals damage, although each walk also plays a blow's animation.
 */
#include "minigame/State_MainPlayer.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "minigame/Effect_Component.h"
#include "minigame/PlayerControl_Main.h"
#include "platform/Common.h"

namespace MiniGames {
namespace {

// The contact distance of every fighter.
constexpr float kModelWidth = 0.7f;
// Distances come from ray casts in floats: a gap of exactly the walking limit still walks.
constexpr float kDistanceSlack = 1e-5f;

float FrameFactor(float speed) { return engine::Engine::Current().DeltaTime() * speed; }

bool Reached(float x, float target, Orientation toward) {
  return toward == Orientation::Right ? x >= target : x <= target;
}

// One eased step toward the target; true once the target's x is reached or passed.
bool StepToward(PlayerControl_Main* control, engine::Vector3 target) {
  engine::Node* root = control->GetTransform();
  // Without a node there is nothing to move, so the step counts as finished and the caller clears
  // isMove.
  if (!root) return true;
  // Each step covers a share of what remains, 0.22 of it in a 0.02 s frame, so the approach slows
  // down near the target.
  const engine::Vector3 next = engine::Vector3::LerpClamped(root->position(), target, FrameFactor(StateBase::moveSpeed));
  control->Move(next);
  return Reached(next.x, target.x, control->curOrientation);
}

}  // namespace

// ---- Attack

const std::vector<int>& State_MainPlayer_Attack::GetBlendList() {
  if (blendList.empty())
    blendList = {static_cast<int>(AttackType::GroupBoxing), static_cast<int>(AttackType::Boxing),
                 static_cast<int>(AttackType::Kick)};
  return blendList;
}

void State_MainPlayer_Attack::Control(Orientation orientation) {
  control->curOrientation = orientation;
  Move();
}

void State_MainPlayer_Attack::Move() {
  const Orientation side = control->curOrientation;
  float t = 0;
  engine::RaycastHit hit;
  if (control->CastRay(side, hit)) {
    isTeleport = true;
    isMove = false;
    // At distance 2, t is 1.3 and the fighter dashes to 0.7 from the body. At distance 5, t is
    // 4.3, the test sees 3.6, and it walks 2.9 instead. The switch lies at 4.4. Closer than 0.7, t
    // is negative and the dash moves it back to contact distance.
    t = hit.distance - kModelWidth;
    if (t - kModelWidth >= MaxMoveDistance - kDistanceSlack) {
      isMove = true;
      isTeleport = false;
      t -= 2 * kModelWidth;
    }
  } else {
    isMove = true;
    isTeleport = false;
    const Orientation behind = side == Orientation::Right ? Orientation::Left : Orientation::Right;
    engine::RaycastHit back;
    // Nothing ahead, a body behind and the model turned away from the tapped side means a step
    // back. The model's own facing is asked because curOrientation already holds the tap.
    // Returning here skips the scale change, so the fighter does not turn.
    if (control->CastRay(behind, back) && control->GetRealOrientation() != side) {
      control->TransState(PlayerState::Retreat);
      return;
    }
    t = minMoveDistance;
  }
  if (side == Orientation::Right) {
    control->SetLocalScale({1, 1, 1});
  } else {
    control->SetLocalScale({-1, 1, 1});
    t = -t;
  }
  if (engine::Node* root = control->GetTransform()) targetPosition = root->position() + engine::Vector3{t, 0, 0};
  PlayAnimation();
}

void State_MainPlayer_Attack::PlayAnimation() {
  const auto& list = GetBlendList();
  // The index advances before it is used, so from its initial 0 the first blow is Boxing, then
  // Kick, then GroupBoxing.
  curBlendIndex = curBlendIndex + 1 >= static_cast<int>(list.size()) ? 0 : curBlendIndex + 1;
  curAttackType = static_cast<AttackType>(list[curBlendIndex]);
  if (engine::Animator* a = control->GetAnimator()) {
    a->SetTrigger(EnumName(PlayerState::Attack));
    a->SetFloat("Blend", static_cast<float>(curAttackType));
  }
  if (Effect_Component* e = control->GetEffectComponent()) e->ShowEffect(curAttackType);
}

void State_MainPlayer_Attack::Update() {
  if (isMove) {
    if (StepToward(control, targetPosition)) isMove = false;
  } else if (isTeleport) {
    // The fighter is moved first, so the blow is struck from the contact position.
    control->Move(targetPosition);
    control->Attack(curAttackType);
    isTeleport = false;
  }
}

void State_MainPlayer_Attack::Exit() {
  // Drops an unfinished move, so a walk cut short by a hit does not resume when this state becomes
  // current again.
  isMove = false;
  isTeleport = false;
}

// ---- Retreat

void State_MainPlayer_Retreat::Move() {
  isMove = true;
  // curOrientation is the tapped side, which here lies behind the model.
  const float step = control->curOrientation == Orientation::Right ? minMoveDistance : -minMoveDistance;
  if (engine::Node* root = control->GetTransform()) targetPosition = root->position() + engine::Vector3{step, 0, 0};
  if (engine::Animator* a = control->GetAnimator()) a->SetTrigger(EnumName(PlayerState::Retreat));
  if (Effect_Component* e = control->GetEffectComponent()) e->ShowEffect(PlayerState::Retreat);
}

void State_MainPlayer_Retreat::Update() {
  if (isMove && StepToward(control, targetPosition)) isMove = false;
}

// ---- Hit

void State_MainPlayer_Hit::Control(Orientation) {
  if (engine::Animator* a = control->GetAnimator()) a->SetTrigger(EnumName(PlayerState::Hit));
  if (Effect_Component* e = control->GetEffectComponent()) e->ShowEffect(PlayerState::Hit);
  Common::PlaySoundEffect("Common:hit");
}

// ---- Die

void State_MainPlayer_Die::Enter() {
  if (engine::Animator* a = control->GetAnimator()) a->SetTrigger(EnumName(PlayerState::Die));
}

}  // namespace MiniGames
