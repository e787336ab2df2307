#pragma once
// What every fighter of the mini-game shares: its object, health and attack,
// the blow last taken, its states, the damage and death rules, its facing and
// its health bar.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/physics/Physics.h"
#include "minigame/MiniGameTypes.h"
#include "minigame/StateBase.h"

namespace engine {
class Animator;
class BoxCollider;
}  // namespace engine

namespace MiniGames {

class Effect_Component;
class FightHost;
class Hp_Component;

// Owned through shared pointers: a fighter that dies from a blow leaves its
// registry inside that blow, and keeps itself alive until the blow is done.
class PlayerSystem : public std::enable_shared_from_this<PlayerSystem> {
 public:
  static constexpr const char* hpComponentTemplateName = "MiniGames_HP";
  static constexpr float Hp_ComponentSize = 0.2f;

  PlayerSystem();
  virtual ~PlayerSystem();
  PlayerSystem(const PlayerSystem&) = delete;
  PlayerSystem& operator=(const PlayerSystem&) = delete;

  virtual engine::Animator* GetAnimator();
  virtual std::map<PlayerState, std::unique_ptr<StateBase>>& GetStateDic();
  virtual engine::BoxCollider* GetBoxCollider();
  virtual void OnInit() {}
  virtual void OnUpdate();
  virtual void OnKill();
  virtual void Attack(AttackType /*attackType*/) {}
  virtual void TakeABeating(float attackValue, AttackType attackType);

  void TransState(PlayerState state);
  PlayerState CurrentState() const { return curState; }
  // The current state object; before any change, the Idle one (not entered).
  StateBase* CurrentStateBase();
  void SetLocalScale(engine::Vector3 scale);
  void Move(engine::Vector3 position);
  void ResetHpValue();
  engine::Vector3 GetPhysicsDirection() const { return GetPhysicsDirection(curOrientation); }
  engine::Vector3 GetPhysicsDirection(Orientation orientation) const;
  // The first body along the ray from the root toward that side.
  bool CastRay(Orientation orientation, engine::RaycastHit& hit) const;

  engine::Node* GetTransform() const { return transformPlayer.get(); }
  engine::Node* GetModelTransform();
  Effect_Component* GetEffectComponent();
  Hp_Component* GetHpComponent();

  std::string soleID;
  std::int32_t index = 0;
  std::string templateName;
  PlayerType playerType = PlayerType::Enemy;
  Orientation curOrientation = Orientation::Left;
  engine::Ref<engine::Node> transformPlayer;
  AttackType curTakeABeatingType = AttackType::Default;
  double attackInterval = 0;
  double lastAttackDate = 0;
  float attributeHp = 0;
  float attributeMaxHp = 0;
  float attributeAttackValue = 0;

 protected:
  static FightHost* Host();

  engine::Ref<engine::Node> modelTransform;
  bool modelLookedUp = false;
  engine::Ref<Effect_Component> effectComponent;
  engine::Ref<engine::Animator> animatorPlayer;
  engine::Ref<Hp_Component> hpComponent;
  engine::Ref<engine::BoxCollider> boxCollider;
  PlayerState curState = PlayerState::Default;
  StateBase* currentStateBase = nullptr;
  std::map<PlayerState, std::unique_ptr<StateBase>> stateDic;
};

}  // namespace MiniGames
