/*
 * Turns a walk order into agent movement, animation and a single completion call. SetUp comes
 * first: it readies the agent and registers the hook that runs ArrivalTest. Move records the
 * target and the callback, and ArrivalTest later stops the agent and runs that callback, which may
 * start the next walk. SetMoveSpeed keeps animator, device and agent on one factor. Kill undoes
 * the hook, the timer and the states, after which IsAlive is false. The closing functions are the
 * defaults that the visit states share.
 */
#include "club/ConsumerStateControl.h"

#include <algorithm>

#include "club/ChapterManager.h"
#include "club/ChargesControl.h"
#include "club/ConsumerControl.h"
#include "club/ConsumerManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "foundation/TimeHelper.h"

namespace Consumer {

namespace {
std::string Text(engine::Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

const char* StateName(ConsumerStateType type) {
  switch (type) {
    case ConsumerStateType::Default: return "Default";
    case ConsumerStateType::Start: return "Start";
    case ConsumerStateType::Queue: return "Queue";
    case ConsumerStateType::MoveEnter: return "MoveEnter";
    case ConsumerStateType::Fitness: return "Fitness";
    case ConsumerStateType::MoveEnd: return "MoveEnd";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "Default";
}

ConsumerStateControl::~ConsumerStateControl() {
  // Kill has already zeroed hookId_, so this serves a student destroyed without it. The HasCurrent
  // test covers destruction after the engine has gone.
  if (hookId_ != 0 && engine::Engine::HasCurrent()) engine::Engine::Current().navigation().RemovePreUpdate(hookId_);
}

runtime::Handler ConsumerStateControl::Weak(std::function<void()> fn) {
  return runtime::Handler::Bound(*this, [fn = std::move(fn)](const runtime::Box&) { fn(); });
}

engine::Node* ConsumerStateControl::model() const { return transform.get(); }

engine::NavAgent* ConsumerStateControl::agent() const {
  engine::Node* n = model();
  if (!n) return nullptr;
  // The cached agent counts only for the same model and while it still lives; otherwise the
  // components are searched again.
  if (agentNode_ == n)
    if (engine::NavAgent* cached = agent_.get()) return cached;
  agentNode_ = n;
  // Cleared before the search, so that a model without an agent gives null and not the previous
  // model's agent.
  agent_ = nullptr;
  for (const auto& c : n->components())
    if (auto found = std::dynamic_pointer_cast<engine::NavAgent>(c); found && found->IsAlive()) {
      agent_ = engine::Ref<engine::NavAgent>(found);
      break;
    }
  return agent_.get();
}

engine::Animator* ConsumerStateControl::animatorComponent() const {
  engine::Node* n = model();
  return n ? n->GetComponent<engine::Animator>() : nullptr;
}

ChargesControl* ConsumerStateControl::device() const { return deviceControl; }

void ConsumerStateControl::SetUp(engine::Node* node, bool isInit) {
  isMoving = false;
  transform = node ? node->ref() : engine::Ref<engine::Node>();
  // weak_from_this is empty until a shared_ptr owns the student, so SetUp called from a
  // constructor would register a hook that never tests for arrival.
  std::weak_ptr<ConsumerStateControl> weak = weak_from_this();
  hookId_ = engine::Engine::Current().navigation().AddPreUpdate([weak] {
    if (auto s = weak.lock())
      if (s->IsAlive()) s->ArrivalTest();
  });
  if (node) {
    if (engine::Animator* a = node->GetComponent<engine::Animator>()) {
      std::string chapter = ChapterManager::inst()->GetCurChapterID();
      // A colon in the chapter id becomes an underscore in the controller path: "a:1" loads
      // "Animator/anim_actor_a_1".
      std::replace(chapter.begin(), chapter.end(), ':', '_');
      a->SetController("Animator/anim_actor_" + chapter);
    }
    // The agent has to exist before SetAgentType and the settings below, which look it up through
    // agent().
    if (!node->GetComponent<engine::NavAgent>()) node->AddComponent<engine::NavAgent>();
  }
  SetAgentType(ChapterManager::inst()->curAgentTypeID);
  if (engine::NavAgent* nav = agent()) {
    nav->angularSpeed = 360;
    nav->isStopped = true;
    nav->radius = 0.3f;
    nav->obstacleAvoidance = false;
  }
  InitState();
  // With isInit set, choosing the first state is left to the caller.
  if (!isInit) InitCurState();
}

void ConsumerStateControl::SetAgentType(std::int32_t agentTypeID) {
  engine::NavAgent* nav = agent();
  if (!nav) {
    engine::Log::Error("<" + soleID + "> navAgent is null !");
    return;
  }
  nav->agentTypeID = agentTypeID;
}

void ConsumerStateControl::Move(engine::Vector3 targetPosition, std::function<void()> complete) {
  engine::NavAgent* nav = agent();
  if (!nav) {
    engine::Log::Error("<" + soleID + "> navAgent is null !");
    return;
  }
  if (!nav->SetDestination(targetPosition)) {
    engine::Log::Info("拒绝改变目标点  <destination:" + Text(nav->destination()) + "> -- >> <targetPosition:" +
                      Text(targetPosition) + ">");
    return;
  }
  // State is written only after the agent has accepted the target. A new walk replaces the
  // callback of one still under way, and the replaced callback never runs.
  destination = targetPosition;
  isMoving = true;
  PlayAnim(FileName::runAnimName_Consumer);
  if (nav->isStopped) nav->isStopped = false;
  compelete = std::move(complete);
}

void ConsumerStateControl::ArrivalTest() {
  if (!isMoving) return;
  engine::NavAgent* nav = agent();
  engine::Node* n = model();
  if (!nav || !n || nav->isStopped) return;
  engine::Vector3 here = n->position();
  engine::Vector3 there = destination;
  // Height is left out, so a model standing above or below the target still arrives. At (2, 0.5,
  // 3) with a target of (2.06, 0, 3) the flat distance is 0.06, within 0.1, and the walk ends.
  here.y = 0;
  there.y = 0;
  if (engine::Vector3::Distance(here, there) > 0.1f) return;
  // Both flags are settled before the callback, because the callback may call Move; setting them
  // afterwards would halt the new walk.
  isMoving = false;
  nav->isStopped = true;
  // The callback may remove this student; a copy keeps it whole while it runs.
  if (compelete) {
    // Move inside the callback overwrites compelete and Kill empties it, and either would destroy
    // the function while it is running. The keep pointer does the same service for the student
    // itself.
    std::function<void()> done = compelete;
    auto keep = shared_from_this();
    done();
  }
}

void ConsumerStateControl::PlayAnim(const std::string& animName) {
  engine::Animator* a = animatorComponent();
  if (!a) return;
  // The speed is refreshed even when the animation is already playing; only the trigger is skipped
  // for a repeated name.
  SetMoveSpeed(ConsumerManager::inst()->GetCurMoveSpeed());
  if (animName.empty() || animName == curAnimation) return;
  curAnimation = animName;
  a->SetTrigger(animName);
}

void ConsumerStateControl::ActiveAnimator_Fitness(const std::string& animName, bool isActive) {
  // Drawn once and handed to both device and student, so that their animations use the same blend.
  const std::int32_t playBlend = engine::Engine::Current().Random().Range(1, 4);
  if (ChargesControl* d = device())
    d->ControlAnimator(isActive, static_cast<float>(playBlend));
  else
    engine::Log::Info("deviceControl  is null !!!");
  engine::Animator* a = animatorComponent();
  if (!a) return;
  // This asks the animator which state it is in, not curAnimation, so the trigger is left alone
  // only when a state with that tag is really current.
  if (a->GetCurrentAnimatorStateInfo(0).IsTag(animName)) return;
  curAnimation = animName;
  a->SetTrigger(animName);
  a->SetFloat("playBlend", static_cast<float>(playBlend));
}

void ConsumerStateControl::SetMoveSpeed(float speed) {
  // The factor runs from 1 to 3, so a speed of 0 still walks at the normal pace. An input of 0.5
  // gives 1.5 and an agent speed of 2.55; an input of 5 is cut to 2 and gives 3 and 5.1.
  const float s = std::clamp(speed, 0.0f, 2.0f) + 1.0f;
  if (engine::Animator* a = animatorComponent()) a->speed = s;
  if (ChargesControl* d = device()) d->SetAnimationSpeed(s);
  engine::NavAgent* nav = agent();
  if (!nav) {
    engine::Log::Error(soleID);
    return;
  }
  if (nav->speed != s * 1.7f) nav->speed = s * 1.7f;
}

void ConsumerStateControl::SetUseDeviceTime(float useTime) { TimeHelper::inst()->SetTime(GetTimerKey(), useTime); }
void ConsumerStateControl::MinusUseDeviceTime(float useTime) { TimeHelper::inst()->MinusTime(GetTimerKey(), useTime); }

void ConsumerStateControl::ResetPosition(engine::Vector3 targetPosition, engine::Quaternion targetRotation) {
  // A walking student is not warped: its state receives the new place and decides how to go on. A
  // standing one is moved at once.
  if (isMoving) {
    if (curState_) curState_->RefreshTargetPosition(targetPosition, targetRotation);
    return;
  }
  PlaceAt(targetPosition);
}

bool ConsumerStateControl::PlaceAt(engine::Vector3 position) {
  engine::NavAgent* nav = agent();
  if (!nav || !nav->Warp(position)) {
    engine::Log::Error("<" + soleID + "> 不能放到 " + Text(position));
    return false;
  }
  return true;
}

void ConsumerStateControl::Kill() {
  // This must precede uid.clear(), since GetTimerKey returns uid and the timer could not be found
  // under an emptied key.
  TimeHelper::inst()->KillTime(GetTimerKey());
  name.clear();
  uid.clear();
  isMoving = false;
  if (hookId_ != 0) engine::Engine::Current().navigation().RemovePreUpdate(hookId_);
  // Zero marks the hook as gone, so neither a second Kill nor the destructor removes it again.
  hookId_ = 0;
  compelete = nullptr;
  curState_.reset();
  actorStateDic.clear();
  haveStateDic_ = false;
  curAnimation.clear();
  deviceControl = nullptr;
  killed_ = true;
}

// ---- the shared state slots

void ConsumerStateBase::SetPosition(engine::Vector3 position) {
  // Null after Exit, which drops the link, and once the student has been destroyed.
  ConsumerControl* s = student();
  if (!s) {
    engine::Log::Error("consumerControl is null !");
    return;
  }
  s->PlaceAt(position);
}

void ConsumerStateBase::InitQueuePosition() {
  engine::Log::Error(std::string("InitQueuePosition on ") + StateName(StateType()));
}

}  // namespace Consumer
