/*
 * Finds a fighter's parts on first use and runs its state changes, damage and health display. A
 * blow enters through TakeABeating, lowers the health, picks the next state through TransState and
 * ends by refreshing the bar. The frame step goes to whichever state is current, and that state
 * moves the fighter through Move. The part getters return null while the root node or the part is
 * absent, so callers have to test the result.
 */
#include "minigame/PlayerSystem.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/AbTest.h"
#include "foundation/LoadAssetManager.h"
#include "minigame/Effect_Component.h"
#include "minigame/FightHost.h"
#include "minigame/Hp_Component.h"

namespace MiniGames {

PlayerSystem::PlayerSystem() = default;
PlayerSystem::~PlayerSystem() = default;

FightHost* PlayerSystem::Host() { return FightHost::Current(); }

engine::Animator* PlayerSystem::GetAnimator() {
  if (!animatorPlayer)
    if (engine::Node* root = GetTransform())
      if (auto* a = root->GetComponentInChildren<engine::Animator>(true)) animatorPlayer = a->ref<engine::Animator>();
  return animatorPlayer.get();
}

std::map<PlayerState, std::unique_ptr<StateBase>>& PlayerSystem::GetStateDic() { return stateDic; }

engine::BoxCollider* PlayerSystem::GetBoxCollider() {
  if (!boxCollider)
    if (engine::Node* root = GetTransform())
      if (auto* c = root->GetComponentInChildren<engine::BoxCollider>(true)) boxCollider = c->ref<engine::BoxCollider>();
  return boxCollider.get();
}

void PlayerSystem::OnUpdate() {
  if (StateBase* s = CurrentStateBase()) s->Update();
}

// Destroys the scene node only; the PlayerSystem object lives on for as long as a shared pointer
// holds it.
void PlayerSystem::OnKill() {
  if (engine::Node* root = GetTransform()) root->engine().Destroy(root);
}

// The fallback to Idle leaves curState alone, so CurrentState() still reports Default until the
// first successful TransState.
StateBase* PlayerSystem::CurrentStateBase() {
  if (!currentStateBase) {
    auto& dic = GetStateDic();
    auto it = dic.find(PlayerState::Idle);
    if (it != dic.end()) currentStateBase = it->second.get();
  }
  return currentStateBase;
}

void PlayerSystem::TransState(PlayerState state) {
  StateBase* current = CurrentStateBase();
  // Asking for the state that is already current does nothing: neither Exit nor Enter runs.
  if (current && current->state() == state) return;
  auto& dic = GetStateDic();
  auto it = dic.find(state);
  if (it == dic.end()) {
    engine::Log::Error("TransState is error ! <" + soleID + ">  -- 的StateDic中没有此 <" + EnumName(state) + ">");
    return;
  }
  // The old state cleans up while it is still current, and the new one is current before its Enter
  // runs. Enter comes last because it may change state again or take the fighter out of its
  // registry; nothing here touches the fighter after it.
  if (current) current->Exit();
  curState = state;
  currentStateBase = it->second.get();
  currentStateBase->Enter();
}

void PlayerSystem::TakeABeating(float attackValue, AttackType attackType) {
  if (curState == PlayerState::Dead || curState == PlayerState::Die) return;
  // Holds the fighter until the end of this call: the death state can release the registry's
  // pointer, and ResetHpValue still runs afterwards.
  const std::shared_ptr<PlayerSystem> keepAlive = weak_from_this().lock();
  curTakeABeatingType = attackType;
  if (attributeHp <= 0) return;
  FightHost* host = Host();
  // In test group B the player's fighter loses no health on level index 1, yet it still goes
  // through the Hit reaction below.
  const bool spared = playerType == PlayerType::MainPlayer && AbTest::GetTestType() == ABTestType::B && host &&
                      host->CurrentLevelIndex() == 1;
  if (!spared) attributeHp -= attackValue;
  // Health is clamped at zero: 5 left and a blow of 8 gives -3, stored as 0. The collider goes off
  // before the death state is entered, so whatever that state runs already finds it disabled.
  if (attributeHp <= 0) {
    attributeHp = 0;
    if (engine::BoxCollider* c = GetBoxCollider(); c && c->enabled()) c->SetEnabled(false);
    TransState(playerType == PlayerType::MainPlayer ? PlayerState::Die : PlayerState::Dead);
  } else {
    TransState(PlayerState::Hit);
    // Needed because TransState ignores a fighter already in Hit. The player's Hit state replays
    // its reaction from Control; the enemy's Control is empty, so a second blow restarts nothing
    // there.
    if (StateBase* s = CurrentStateBase()) s->Control(curOrientation);
  }
  ResetHpValue();
}

void PlayerSystem::SetLocalScale(engine::Vector3 scale) {
  // Only x is compared, so a scale that differs just in y or z is not applied. The effect node is
  // kept mirrored against the model: for scale 1, an effect at 1 becomes -1, and one already at -1
  // stays.
  if (engine::Node* model = GetModelTransform(); model && model->localScale.x != scale.x) model->localScale = scale;
  engine::Node* root = GetTransform();
  if (engine::Node* effect = root ? root->Find("Effect") : nullptr; effect && effect->localScale.x == scale.x)
    effect->localScale = {-scale.x, 1, 1};
}

void PlayerSystem::Move(engine::Vector3 position) {
  if (engine::Node* root = GetTransform(); root && !(root->position() == position)) root->SetPosition(position);
}

void PlayerSystem::ResetHpValue() {
  // The getter builds the bar on first use, so this call is also what makes it appear.
  Hp_Component* hp = GetHpComponent();
  if (!hp) return;
  hp->SetHpValue(playerType, attributeHp, attributeMaxHp);
  if (attributeHp <= 0) hp->HIdeHp();
}

engine::Vector3 PlayerSystem::GetPhysicsDirection(Orientation orientation) const {
  return orientation == Orientation::Right ? engine::Vector3{1, 0, 0} : engine::Vector3{-1, 0, 0};
}

bool PlayerSystem::CastRay(Orientation orientation, engine::RaycastHit& hit) const {
  hit = {};
  engine::Node* root = GetTransform();
  if (!root) return false;
  return root->engine().physics().RaycastFromOutside({root->position(), GetPhysicsDirection(orientation)}, hit);
}

engine::Node* PlayerSystem::GetModelTransform() {
  if (!modelLookedUp) {
    engine::Node* root = GetTransform();
    if (!root) return nullptr;
    // Set only once a root exists, so a missing root is retried later, while a missing "Model" is
    // logged a single time and stays null.
    modelLookedUp = true;
    if (engine::Node* m = root->Find("Model"))
      modelTransform = m->ref();
    else
      engine::Log::Error("检查<" + root->name() + ">预制体结构，根节点下是否有“Model”");
  }
  return modelTransform.get();
}

Effect_Component* PlayerSystem::GetEffectComponent() {
  if (!effectComponent) {
    engine::Node* root = GetTransform();
    if (!root) return nullptr;
    engine::Node* e = root->Find("Effect");
    if (!e) {
      engine::Log::Error("检查<" + root->name() + ">预制体结构，根节点下是否有“Effect”");
      return nullptr;
    }
    if (auto* c = e->GetComponent<Effect_Component>()) effectComponent = c->ref<Effect_Component>();
  }
  return effectComponent.get();
}

Hp_Component* PlayerSystem::GetHpComponent() {
  if (!hpComponent) {
    engine::Node* root = GetTransform();
    if (!root) return nullptr;
    auto source = LoadAssetManager::inst().LoadPrefab(hpComponentTemplateName, LoadAssetManager::TemplateListType::Game);
    if (!source) {
      engine::Log::Error(std::string("<") + hpComponentTemplateName + "> template is missing");
      return nullptr;
    }
    // The bar is a child of the root, so it follows the fighter, and its offset below is in the
    // root's local space.
    engine::Node* bar = root->engine().Instantiate(*source, root);
    Hp_Component* hp = bar->GetComponent<Hp_Component>();
    if (!hp) {
      engine::Log::Error(std::string("<") + hpComponentTemplateName + "> has no Hp_Component");
      // Removes the useless copy; without this each further call would leave another one under the
      // root.
      root->engine().Destroy(bar);
      return nullptr;
    }
    bar->localPosition = {0, 1.4f, 0};
    bar->localScale = {Hp_ComponentSize, Hp_ComponentSize, Hp_ComponentSize};
    hpComponent = hp->ref<Hp_Component>();
  }
  return hpComponent.get();
}

}  // namespace MiniGames
