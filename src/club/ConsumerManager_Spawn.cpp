// Creating, stepping and removing the students; changes applied to all of them.
#include <algorithm>

#include "club/ChargesControl.h"
#include "club/ChargesManager.h"
#include "club/ConsumerControl.h"
#include "club/ConsumerManager.h"
#include "club/FitnessState.h"
#include "club/QueueState.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using Consumer::ConsumerStateType;

engine::Node* ConsumerManager::ObjectParent() {
  // The container is made on first use, and again if the held reference no longer yields a node.
  if (engine::Node* n = objectParent_.get()) return n;
  engine::Node* n = engine::Engine::Current().CreateNode("Container_Consumer");
  n->ResetTransform();
  objectParent_ = n->ref();
  return n;
}

// A linear search that gives a borrowed pointer: the list keeps ownership, so the result must not
// be held past a removal. An unknown id gives null.
ConsumerControl* ConsumerManager::GetConsumer(const std::string& uid) const {
  for (const auto& [id, c] : curConsumerControlDic_)
    if (id == uid) return c.get();
  return nullptr;
}

std::string ConsumerManager::NextID() {
  // The counter stays advanced when the id is taken, so the next call tries another one: from 4, a
  // taken "consumer_5" returns an empty string and the following call tries "consumer_6".
  curIndex = curIndex + 1;
  const std::string id = "consumer_" + std::to_string(curIndex);
  if (GetConsumer(id)) {
    engine::Log::Info("玩家" + id + "已经存在");
    return {};
  }
  return id;
}

std::shared_ptr<ConsumerControl> ConsumerManager::Add(const std::string& uid, bool isInit) {
  std::shared_ptr<ConsumerControl> c = ConsumerControl::Create(uid, isInit);
  // A student that is not ready never enters the list, so the passes over all students cannot meet
  // it.
  if (!c->ready()) return nullptr;
  curConsumerControlDic_.emplace_back(uid, c);
  c->uid = uid;
  c->name = uid;
  return c;
}

// An empty type pool or a missing model makes no student and uses no id.
std::shared_ptr<ConsumerControl> ConsumerManager::MakeConsumer(bool isInit) {
  GetControlAttributes();
  if (unlockConsumer_.empty()) {
    engine::Log::Error("没有解锁的学员类型 !");
    return nullptr;
  }
  const std::string id = NextID();
  if (id.empty()) return nullptr;
  std::shared_ptr<ConsumerControl> c = Add(id, isInit);
  if (!c) curIndex = curIndex - 1;  // nothing was reserved yet: the id is given back
  return c;
}

bool ConsumerManager::CreateConsumerState() { return MakeConsumer(false) != nullptr; }

bool ConsumerManager::InitCreateConsumerState() {
  // The device is looked up before any student is made, so a full gym costs neither a student nor
  // an id.
  ChargesControl* device = ChargesManager::inst().GetIdleControl();
  if (!device) return false;
  std::shared_ptr<ConsumerControl> c = MakeConsumer(true);
  if (!c) return false;  // the device stays idle
  // The link is set before the state change, so that device() already answers while the student
  // switches to Fitness.
  c->deviceControl = device;
  ChargesManager::inst().UseChargesControl(device->soleID);
  c->chargesUID = device->soleID;
  c->TransState(ConsumerStateType::Fitness);
  if (auto* fitness = c->State<Consumer::FitnessState>(ConsumerStateType::Fitness))
    fitness->SetPosition(device->GetPosition());
  return true;
}

bool ConsumerManager::InitCreateConsumerState_Queue() {
  std::shared_ptr<ConsumerControl> c = MakeConsumer(true);
  if (!c) return false;
  c->TransState(ConsumerStateType::Queue);
  if (auto* queue = c->State<Consumer::QueueState>(ConsumerStateType::Queue)) queue->InitQueuePosition();
  return true;
}

void ConsumerManager::Update() {
  // Index by index: no state step adds or removes a student, and a removal
  // would only end the pass early.
  for (std::size_t i = 0; i < curConsumerControlDic_.size(); ++i) {
    // The copied pointer keeps the student alive for the whole of its own step, even if the list
    // changes under it.
    const std::shared_ptr<ConsumerControl> c = curConsumerControlDic_[i].second;
    if (Consumer::ConsumerStateBase* state = c->CurState()) state->Update();
  }
}

void ConsumerManager::RemoveConsumerState(const std::string& uid) {
  auto it = std::find_if(curConsumerControlDic_.begin(), curConsumerControlDic_.end(),
                         [&](const auto& entry) { return entry.first == uid; });
  if (it == curConsumerControlDic_.end()) {
    engine::Log::Info("玩家[" + uid + "]不存在");
    return;
  }
  // This copy keeps the student alive once its entry is erased. Erasing first means that a lookup
  // made during Kill no longer finds it. Kill also clears the student's own uid, so the uid
  // parameter must not be read afterwards in case it refers to that field.
  const std::shared_ptr<ConsumerControl> c = it->second;
  curConsumerControlDic_.erase(it);
  c->Kill();
}

void ConsumerManager::SwitchScene(const std::string&) { KillAll(); }

// The list is emptied by the swap before the first Kill, so lookups made during the kills find
// nobody, and a student added meanwhile lands in the fresh list and survives. The newest student
// goes first.
void ConsumerManager::KillAll() {
  ConsumerList live;
  live.swap(curConsumerControlDic_);
  for (auto it = live.rbegin(); it != live.rend(); ++it) it->second->Kill();
}

// Works on a copy of the list, so fn may add or remove students. One added during the pass is not
// visited, and one killed earlier in the pass is skipped by the IsAlive test.
void ConsumerManager::ForEach(const std::function<void(ConsumerControl&)>& fn) {
  const ConsumerList snapshot = curConsumerControlDic_;
  for (const auto& [id, c] : snapshot)
    if (c->IsAlive()) fn(*c);
}

// Nothing is stored here: the value reaches the students present now, and PlayAnim later applies
// GetCurMoveSpeed again to a student that has an animator.
void ConsumerManager::SetMoveSpeed(float speed) {
  ForEach([speed](ConsumerControl& c) { c.SetMoveSpeed(speed); });
}
void ConsumerManager::SetUseDeviceTime(float useTime) {
  ForEach([useTime](ConsumerControl& c) { c.SetUseDeviceTime(useTime); });
}
void ConsumerManager::MinusUseDeviceTime(float useTime) {
  ForEach([useTime](ConsumerControl& c) { c.MinusUseDeviceTime(useTime); });
}
void ConsumerManager::SetAgentType(std::int32_t agentTypeID) {
  ForEach([agentTypeID](ConsumerControl& c) { c.SetAgentType(agentTypeID); });
}
void ConsumerManager::ResetTargetPosition(const std::string&, const std::string&) {
  ForEach([](ConsumerControl& c) {
    if (Consumer::ConsumerStateBase* state = c.CurState()) state->ResetTargetPosition();
  });
}
