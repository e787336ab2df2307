/*
 * Answers effect events by lending out pooled effects. Init connects the three events, and each
 * handler passes its own pool, counter and id prefix to ShowIn. That takes the front effect, or
 * makes one, shows it and removes it from the pool; the callback given to Show puts it back when
 * it is killed. The pools therefore list effects free for use, while the list named all keeps
 * shown ones alive.
 */
#include "club/EffectManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/EventManager.h"

using runtime::Box;
using runtime::Handler;

void EffectManager::Init() {
  EventManager::inst().AddListener(EventName::SHOW_CONSUMER_EFFECT_OUTPUT_COIN,
                                   Handler(this, &EffectManager::ShowConsumerEffectOutputCoin));
  EventManager::inst().AddListener(EventName::SHOW_DEVICE_EFFECT_UNLOCK, Handler(this, &EffectManager::ShowDeviceEffectUnlock));
  EventManager::inst().AddListener(EventName::SHOW_DEVICE_EFFECT_TOUCH_SPEED_UP,
                                   Handler(this, &EffectManager::ShowTouchSpeedUpEffect));
}

engine::Node* EffectManager::GetParent() {
  if (engine::Node* n = parent.get()) return n;
  engine::Node* n = engine::Engine::Current().CreateNode(parentName);
  n->ResetTransform();
  // Pooled effects hang under this node and are reused later, so it has to outlast a scene load.
  n->DontDestroyOnLoad();
  parent = n->ref();
  return n;
}

// Returns the front effect without taking it out; the caller removes it. The counter rises before
// use, so the first coin effect is "ConsumerEffects:1". The prefixes keep ids, and with them timer
// keys, apart between pools.
std::shared_ptr<EffectControlBase> EffectManager::First(Pool& pool, std::int32_t& index, const char* prefix) {
  if (pool.empty()) {
    index = index + 1;
    auto effect = std::make_shared<EffectControlBase>(std::string(prefix) + std::to_string(index), GetParent());
    all.push_back(effect);
    pool.push_back(effect);
  }
  return pool.front();
}

std::shared_ptr<EffectControlBase> EffectManager::GetConsumerEffects() {
  return First(consumerEffects, effectIndex, "ConsumerEffects:");
}
std::shared_ptr<EffectControlBase> EffectManager::GetDeviceUnlockEffects() {
  return First(deviceUnlockEffects, deviceUnlockEffectIndex, "DeviceUnlockEffects:");
}
std::shared_ptr<EffectControlBase> EffectManager::GetTouchSpeedUpEffects() {
  return First(touchSpeedUpEffects, touchSpeedUpEffectIndex, "TouchSpeedUpEffects:");
}

namespace {
bool RemoveFirst(EffectManager::Pool& pool) {
  if (pool.empty()) return false;
  pool.erase(pool.begin());
  return true;
}
}  // namespace

bool EffectManager::RemoveConsumerEffects() { return RemoveFirst(consumerEffects); }
bool EffectManager::RemoveDeviceUnlockEffects() { return RemoveFirst(deviceUnlockEffects); }
bool EffectManager::RemoveTouchSpeedUpEffects() { return RemoveFirst(touchSpeedUpEffects); }

void EffectManager::ShowIn(Pool& pool, std::int32_t& index, const char* prefix, const char* wrongPayload, const Box& param) {
  if (param.IsNull()) {
    engine::Log::Info("param is null !!!");
    return;
  }
  std::shared_ptr<EffectInfo> info = param.As<EffectInfo>();
  if (!info) {
    engine::Log::Info(wrongPayload);
    return;
  }
  std::shared_ptr<EffectControlBase> effect = First(pool, index, prefix);
  // The effect stores this handler itself, so a strong pointer here would make it own itself and
  // never be freed.
  std::weak_ptr<EffectControlBase> weak = effect;
  Pool* home = &pool;
  effect->Show(*info, Handler::Lambda([home, weak](const Box&) {
    if (auto e = weak.lock()) home->push_back(e);
  }));
  // This drops whatever is at the front, so nothing between First and here may reorder the pool.
  RemoveFirst(pool);
  // A template that could not be made leaves the effect in no pool: a later request makes a new one.
  if (!effect->IsShown()) effect->callBack = Handler();
}

void EffectManager::ShowConsumerEffectOutputCoin(const Box& param) {
  ShowIn(consumerEffects, effectIndex, "ConsumerEffects:", "consumerEffectInfo is null !!!", param);
}
void EffectManager::ShowDeviceEffectUnlock(const Box& param) {
  ShowIn(deviceUnlockEffects, deviceUnlockEffectIndex, "DeviceUnlockEffects:", "effectInfo is null !!!", param);
}
void EffectManager::ShowTouchSpeedUpEffect(const Box& param) {
  ShowIn(touchSpeedUpEffects, touchSpeedUpEffectIndex, "TouchSpeedUpEffects:", "effectInfo is null !!!", param);
}
