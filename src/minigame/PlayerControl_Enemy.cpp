/*
 * Drives one enemy: it takes its stats from its own row plus the level's bonus, then each frame
 * turns towards the fighter, casts one ray ahead and picks a state from what the ray meets. The
 * states in stateDic carry out the action, and OnUpdate only chooses between them. The node is
 * named after the enemy's id, which is how a blow finds its way back to this object.
 */
#include "minigame/PlayerControl_Enemy.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "minigame/FightHost.h"
#include "minigame/State_Enemy.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "tables/ConfigMiniGamesEnemy.h"

namespace MiniGames {
namespace {

// The contact distance of every fighter.
constexpr float kModelWidth = 0.7f;
constexpr const char* kPlayerColliderName = "Player";

}  // namespace

PlayerControl_Enemy::PlayerControl_Enemy(std::string key, std::string id, std::int32_t number, engine::Node* node)
    : configKey(std::move(key)) {
  soleID = std::move(id);
  index = number;
  if (node) {
    transformPlayer = node->ref();
    // The fighter's blow reads the name of the node its ray hit and looks the enemy up by it, so
    // both the root and the collider's node must carry the id.
    node->SetName(soleID);
    if (engine::BoxCollider* c = GetBoxCollider()) c->node()->SetName(soleID);
  }
  playerType = PlayerType::Enemy;
  const ConfigMiniGamesEnemy* row = ConfigMiniGamesEnemy::Dic().Find(configKey);
  FightHost* host = Host();
  const ConfigMiniGamesCommon* level = host ? host->GetConfigMiniGames() : nullptr;
  // Returning here leaves the stats as the base class set them; CreateEnemy checks the health
  // afterwards and calls Fall if there is none.
  if (!row || !level) {
    engine::Log::Error("enemy sole id :<" + soleID + "> configKey:<" + configKey + "> , config null !");
    return;
  }
  // The level's bonus is added to the row's value: 50 in the row and 10 from the level give 60 for
  // both current and full health.
  attributeHp = attributeMaxHp = row->hpValue + level->enemyHpValue;
  attributeAttackValue = row->atkValue + level->enemyAtkValue;
  ResetHpValue();
}

engine::Animator* PlayerControl_Enemy::GetAnimator() {
  if (!animatorPlayer) {
    engine::Node* model = GetModelTransform();
    engine::Node* from = model ? model : GetTransform();
    // Cached only when an animator is found, so a failed search uses the base class's answer and
    // is tried again on the next call.
    if (auto* a = from ? from->GetComponentInChildren<engine::Animator>(true) : nullptr)
      animatorPlayer = a->ref<engine::Animator>();
    else
      return PlayerSystem::GetAnimator();
  }
  return animatorPlayer.get();
}

std::map<PlayerState, std::unique_ptr<StateBase>>& PlayerControl_Enemy::GetStateDic() {
  if (stateDic.empty()) {
    stateDic[PlayerState::Idle] = std::make_unique<State_Enemy_Idle>(this);
    stateDic[PlayerState::Dead] = std::make_unique<State_Enemy_Dead>(this);
    stateDic[PlayerState::Walk] = std::make_unique<State_Enemy_Walk>(this);
    stateDic[PlayerState::Attack] = std::make_unique<State_Enemy_Attack>(this);
    stateDic[PlayerState::Hit] = std::make_unique<State_Enemy_Hit>(this);
  }
  return stateDic;
}

void PlayerControl_Enemy::OnUpdate() {
  if (StateBase* s = CurrentStateBase()) s->Update();
  // Tested after the state's own update, which may be what ended in Dead; without it the choice
  // below would bring a beaten enemy back to walking.
  if (curState == PlayerState::Dead) return;
  engine::Node* root = GetTransform();
  if (!root) return;
  FightHost* host = Host();
  const engine::Vector3 player = host ? host->GetPlayerPosition() : engine::Vector3{};
  // The direction has to be settled before MoveDistance, which casts its ray along it.
  curOrientation = root->position().x < player.x ? Orientation::Right : Orientation::Left;
  SetLocalScale(curOrientation == Orientation::Right ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1});
  bool isPlayer = false;
  const float d = MoveDistance(isPlayer);
  // The distance decides first. Anything 3 away means Walk; at 0.5 the fighter means Attack, while
  // another enemy means Idle, so enemies queue behind each other. With nothing ahead the distance
  // is 0, which also gives Idle.
  TransState(IsMove(d) ? PlayerState::Walk : (isPlayer ? PlayerState::Attack : PlayerState::Idle));
}

void PlayerControl_Enemy::OnKill() {
  engine::Node* root = GetTransform();
  if (!root) return;
  engine::Ref<engine::Node> target = root->ref();
  // The tween serves only as a timer and its value is ignored. The callback holds a reference to
  // the node and not this object, since the enemy may be gone before killDuration is over.
  root->engine().tweens().Float(0, 10, killDuration, [](float) {}).SetTarget(root).OnComplete([target] {
    if (engine::Node* n = target.get()) n->engine().Destroy(n);
  });
}

void PlayerControl_Enemy::Fall() {
  attributeHp = 0;
  if (engine::BoxCollider* c = GetBoxCollider(); c && c->enabled()) c->SetEnabled(false);
  TransState(PlayerState::Dead);
  ResetHpValue();
}

float PlayerControl_Enemy::MoveDistance() {
  bool isPlayer = false;
  return MoveDistance(isPlayer);
}

float PlayerControl_Enemy::MoveDistance(bool& isMainPlayer) {
  // Cleared first so that a ray that meets nothing cannot leave the caller's old value in place.
  isMainPlayer = false;
  engine::RaycastHit hit;
  if (!CastRay(curOrientation, hit)) return 0;
  isMainPlayer = hit.node() && hit.node()->name() == kPlayerColliderName;
  return hit.distance;
}

bool PlayerControl_Enemy::IsMainPlayer() {
  bool isPlayer = false;
  const float d = MoveDistance(isPlayer);
  // Includes exactly 0.7, where IsMove is already false, so an enemy that stops at contact
  // distance can also strike from there.
  return isPlayer && d <= kModelWidth;
}

bool PlayerControl_Enemy::IsMove(float distance) { return std::fabs(distance) > kModelWidth; }

}  // namespace MiniGames
