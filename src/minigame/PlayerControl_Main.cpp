/*
 * Builds and controls one of the player's fighters, with stats taken from the matching tutor's
 * level. A tap reaches Control, which limits the rate, enters the Attack state and passes the
 * direction on to it; Attack casts the ray and hands the damage to the enemy it meets. When
 * TakeABeating uses up the fighter's health, the session is stopped and the game-over window
 * opens.
 */
#include "minigame/PlayerControl_Main.h"

#include <algorithm>

#include "club/CommonControlBase.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/LoadAssetManager.h"
#include "minigame/FightHost.h"
#include "minigame/MiniGamesManager.h"
#include "minigame/PlayerControl_Enemy.h"
#include "minigame/State_MainPlayer.h"
#include "tables/ConfigValueTutor.h"
#include "ui/UIManager.h"

namespace MiniGames {
namespace {

// A blow lands from a little beyond the dash's end, which stops 0.7 short.
constexpr float kBlowReach = 0.71f;

}  // namespace

PlayerControl_Main::PlayerControl_Main(std::string tutorId, std::int32_t position) {
  soleID = std::move(tutorId);
  index = position;
  attackInterval = 0.1;
  // The template name cannot keep the id's colon: "tutor:1" becomes "tutor1" after the prefix.
  std::string bare = soleID;
  std::erase(bare, ':');
  templateName = modelNamePrefix + bare;
  FightHost* host = Host();
  engine::Node* parent = host ? host->GetParentTransformMainPlayer() : nullptr;
  if (auto source = LoadAssetManager::inst().LoadPrefab(templateName, LoadAssetManager::TemplateListType::Game)) {
    engine::Node* root = engine::Engine::Current().Instantiate(*source, parent);
    // The registry builds every fighter at once, so each starts hidden until Show or SetActive
    // picks the one in use.
    root->SetActive(false);
    transformPlayer = root->ref();
  } else {
    engine::Log::Error("<" + templateName + "> template is missing");
  }
  if (engine::Node* model = GetModelTransform())
    model->localRotation = model->localRotation * engine::Quaternion::Euler(0, 180, 0);
  playerType = PlayerType::MainPlayer;

  const ConfigValueTutor* row = ConfigValueTutor::Dic().Find(soleID);
  TutorControl* tutor = nullptr;
  if (row && TutorManager::inst().GetControlItem(soleID, tutor) && tutor) {
    const float level = static_cast<float>(tutor->GetLevel());
    // A base plus a share for each tutor level: unlockNeed 100, hpValue 20 and level 3 give 160.
    // The attack below follows the same pattern. The level is read once, so a later upgrade counts
    // from the next time the fighter is built.
    attributeMaxHp = row->unlockNeed + row->hpValue * level;
    attributeHp = attributeMaxHp;
    attributeAttackValue = row->unlockNeed + row->attackValue * level;
  } else {
    engine::Log::Error("tutor sole id :<" + soleID + "> , config null !");
  }
  ResetHpValue();
}

std::map<PlayerState, std::unique_ptr<StateBase>>& PlayerControl_Main::GetStateDic() {
  // Built on first use and kept for the fighter's life; each state holds a plain pointer back to
  // this fighter, which owns it.
  if (stateDic.empty()) {
    stateDic[PlayerState::Idle] = std::make_unique<State_MainPlayer_Idle>(this);
    stateDic[PlayerState::Die] = std::make_unique<State_MainPlayer_Die>(this);
    stateDic[PlayerState::Retreat] = std::make_unique<State_MainPlayer_Retreat>(this);
    stateDic[PlayerState::Attack] = std::make_unique<State_MainPlayer_Attack>(this);
    stateDic[PlayerState::Hit] = std::make_unique<State_MainPlayer_Hit>(this);
  }
  return stateDic;
}

void PlayerControl_Main::OnUpdate() { PlayerSystem::OnUpdate(); }
void PlayerControl_Main::OnKill() { PlayerSystem::OnKill(); }

void PlayerControl_Main::SetActive(bool active) {
  // Touches the node only when its state really changes, since SwitchPlayerControlMain calls this
  // for every fighter at each step.
  if (engine::Node* root = GetTransform(); root && root->activeSelf() != active) root->SetActive(active);
}

void PlayerControl_Main::Show() {
  if (engine::Node* root = GetTransform(); root && !root->activeSelf()) root->SetActive(true);
}

void PlayerControl_Main::Control(Orientation orientation) {
  if (curState == PlayerState::Die) {
    engine::Log::Error("死亡状态中！不可以控制角色！");
    return;
  }
  const double now = engine::Engine::Current().TimeDouble();
  // 0 means no tap accepted yet, so the first one passes. With the interval of 0.1, a tap at 10.05
  // after one at 10.00 is dropped, and a dropped tap does not restart the wait.
  if (lastAttackDate != 0 && !IsTimeReached(now, lastAttackDate, attackInterval)) return;
  lastAttackDate = now;
  // A tap during an attack does not enter the state again; the running state receives the new
  // direction through its Control.
  if (curState != PlayerState::Attack) TransState(PlayerState::Attack);
  if (StateBase* s = CurrentStateBase()) s->Control(orientation);
}

void PlayerControl_Main::Attack(AttackType attackType) {
  engine::RaycastHit hit;
  // Only the first body along the current direction counts, so one blow strikes at most one enemy.
  if (!CastRay(curOrientation, hit) || !hit.node()) return;
  const std::string& name = hit.node()->name();
  // Enemy nodes are named after ids such as "enemy:4", so the name both filters the hit and serves
  // as the lookup key below.
  if (!name.starts_with("enemy")) return;
  // A hit at 0.705 lands and one at 0.72 misses.
  if (hit.distance > kBlowReach) return;
  if (FightHost* host = Host())
    if (PlayerControl_Enemy* enemy = host->FindPlayerControl_Enemy(name))
      enemy->TakeABeating(attributeAttackValue, attackType);
}

void PlayerControl_Main::TakeABeating(float attackValue, AttackType attackType) {
  PlayerSystem::TakeABeating(attackValue, attackType);
  FightHost* host = Host();
  // Requiring Playing makes the defeat happen once: the first fatal blow sets Stop, and later ones
  // no longer open the window.
  if (attributeHp <= 0 && host && host->CurrentState() == MiniGamesState::Playing) {
    host->SetCurrentState(MiniGamesState::Stop);
    UIManager::inst()->OnOpen(UIType::UIMiniGamesGameOver, UILayer::Top, runtime::Box(true));
  }
}

Orientation PlayerControl_Main::GetRealOrientation() {
  engine::Node* model = GetModelTransform();
  // Read from the model's mirrored scale and not from curOrientation; an x of exactly -1 means
  // Left, and any other value or no model means Right.
  return model && model->localScale.x == -1 ? Orientation::Left : Orientation::Right;
}

}  // namespace MiniGames
