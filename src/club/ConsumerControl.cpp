/*
 * Builds a student around a randomly drawn unlocked type and moves it through its visit as a state
 * machine. Create resolves the type, model and config row, puts the model in the scene and hands
 * over to SetUp. InitState makes the state objects, InitCurState enters Start, and TransState
 * leaves one state before entering the next. Kill drops the type and destroys the model.
 */
#include "club/ConsumerControl.h"

#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"
#include "club/FitnessState.h"
#include "club/MoveEnd.h"
#include "club/MoveEnter.h"
#include "club/QueueState.h"
#include "club/StartState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "foundation/LoadAssetManager.h"
#include "tables/ConfigConsumer.h"

using Consumer::ConsumerStateType;

// Failures still return an object, with ready() false, so callers test that and not the pointer.
std::shared_ptr<ConsumerControl> ConsumerControl::Create(const std::string& uid, bool isInit) {
  auto c = std::make_shared<ConsumerControl>();
  c->consumerAttribute = ConsumerManager::inst()->GetCreateConsumer_Random();
  if (!c->consumerAttribute) return c;
  const std::string& modelID = c->consumerAttribute->GetModelID();
  std::shared_ptr<engine::Node> tmpl = LoadAssetManager::inst().LoadPrefab(modelID, LoadAssetManager::TemplateListType::Game);
  if (!tmpl) {
    engine::Log::Error("<" + modelID + "> 学员模型不存在 !");
    return c;
  }
  c->soleID = uid;
  c->consumerID = c->consumerAttribute->soleID;
  const ConfigConsumer* row = ConfigConsumer::Tem(c->consumerID);
  if (!row) {
    engine::Log::Info(c->consumerID + " not get config !!!");
    return c;
  }
  // Instantiated only after the checks above, so a failed creation leaves no node in the scene.
  engine::Node* node = engine::Engine::Current().Instantiate(*tmpl, ConsumerManager::inst()->ObjectParent());
  node->SetName(uid);
  c->transform = node->ref();
  c->outputCoefficient = row->output;
  c->ready_ = true;
  c->SetUp(node, isInit);
  return c;
}

void ConsumerControl::InitState() {
  actorStateDic[ConsumerStateType::Start] = std::make_shared<Consumer::StartState>();
  actorStateDic[ConsumerStateType::Queue] = std::make_shared<Consumer::QueueState>();
  actorStateDic[ConsumerStateType::MoveEnter] = std::make_shared<Consumer::MoveEnter>();
  actorStateDic[ConsumerStateType::Fitness] = std::make_shared<Consumer::FitnessState>();
  actorStateDic[ConsumerStateType::MoveEnd] = std::make_shared<Consumer::MoveEnd>();
  haveStateDic_ = true;
}

void ConsumerControl::InitCurState() {
  curState_ = StateShared(ConsumerStateType::Start);
  if (curState_) curState_->Enter(*this);
}

void ConsumerControl::TransState(ConsumerStateType stateType) {
  if (!haveStateDic_) {
    engine::Log::Info("actorStateDic is null !  -->> soleID:" + soleID + " -- stateType:" + Consumer::StateName(stateType));
    return;
  }
  std::shared_ptr<Consumer::ConsumerStateBase> next = StateShared(stateType);
  if (!next) return;
  // Holds a reference so the student outlives this call even if Exit or Enter drops the last
  // outside one.
  auto keep = self();
  if (curState_) {
    if (curState_->StateType() == stateType) return;
    curState_->Exit();
    if (killed_) return;  // the exit ended the visit
  }
  // Set before Enter, so a state change made inside Enter leaves the right state.
  curState_ = next;
  next->Enter(*this);
}

void ConsumerControl::Kill() {
  // The base runs first, while the type and model still exist.
  ConsumerStateControl::Kill();
  consumerID.clear();
  consumerAttribute = nullptr;
  outputCoefficient.clear();
  if (engine::Node* n = transform.get()) {
    n->SetActive(false);
    engine::Engine::Current().Destroy(n);
  }
  transform = engine::Ref<engine::Node>();
}
