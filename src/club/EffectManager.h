/*
 * Declares three pools, each with its own counter, beside one list that owns all effects. An
 * effect leaves its pool when shown and returns through its callback, so a pool's size says how
 * many are free, not how many exist.
 */
#pragma once
// Pools of short-lived world effects (coin pop-ups, device unlock bursts, tap
// effects), shown whenever a subsystem dispatches an effect event.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "club/EffectControlBase.h"
#include "foundation/Singleton.h"
#include "runtime/Box.h"

class EffectManager : public foundation::SingletonTemplate<EffectManager> {
 public:
  using Pool = std::vector<std::shared_ptr<EffectControlBase>>;

  inline static const std::string parentName = "EffectManager";
  inline static const std::string coinEffectObjName = "effect_RewardCoin";
  inline static const std::string unlockDeviceEffectObjName = "effect_UnlockDevice";
  inline static const std::string touchSpeedUpEffectObjName = "effect_TouchSpeedUp";

  void Init();
  void ShowConsumerEffectOutputCoin(const runtime::Box& param);
  void ShowDeviceEffectUnlock(const runtime::Box& param);
  void ShowTouchSpeedUpEffect(const runtime::Box& param);

  // These three getters make an effect when the pool is empty and leave it at the front; the
  // matching Remove call takes it out and returns false on an empty pool.
  std::shared_ptr<EffectControlBase> GetConsumerEffects();
  std::shared_ptr<EffectControlBase> GetDeviceUnlockEffects();
  std::shared_ptr<EffectControlBase> GetTouchSpeedUpEffects();
  bool RemoveConsumerEffects();
  bool RemoveDeviceUnlockEffects();
  bool RemoveTouchSpeedUpEffects();
  engine::Node* GetParent();

  // Every effect ever made, shown or not, in creation order (for readers of the scene).
  const std::vector<std::shared_ptr<EffectControlBase>>& AllEffects() const { return all; }

  engine::Ref<engine::Node> parent;
  // The counters only rise, so an id is not handed out twice within a pool.
  std::int32_t effectIndex = 0;
  Pool consumerEffects;
  std::int32_t touchSpeedUpEffectIndex = 0;
  Pool touchSpeedUpEffects;
  std::int32_t deviceUnlockEffectIndex = 0;
  Pool deviceUnlockEffects;

 private:
  // pool, index and prefix must belong to the same kind of effect; wrongPayload is the text logged
  // when the box holds no EffectInfo.
  void ShowIn(Pool& pool, std::int32_t& index, const char* prefix, const char* wrongPayload, const runtime::Box& param);
  std::shared_ptr<EffectControlBase> First(Pool& pool, std::int32_t& index, const char* prefix);
  // Nothing is taken out of this list, which keeps an effect alive while it is outside its pool.
  std::vector<std::shared_ptr<EffectControlBase>> all;
};
