#pragma once
// The students of the current chapter and the roster of student types they
// are drawn from: creation, the per-frame step of every student, changes to
// all of them at once, the tap boost and removal.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <functional>

#include "engine/Node.h"
#include "foundation/SingletonBehaviour.h"
#include "runtime/Decimal.h"

class ConsumerAttribute;
class ConsumerControl;
namespace engine {
class Node;
}

class ConsumerManager : public foundation::SingletonBehaviour<ConsumerManager> {
 public:
  void Awake() override;

  // Every student type in table order, built on first use.
  const std::vector<std::shared_ptr<ConsumerAttribute>>& GetControlAttributes();
  // The unlocked types, each once, in the order they were unlocked.
  std::vector<ConsumerAttribute*>& UnlockConsumer() { return unlockConsumer_; }
  bool GetControlAttributeItem(const std::string& soleID, ConsumerAttribute*& control);
  // A type drawn uniformly over the unlocked ones (the engine's generator); null when none.
  ConsumerAttribute* GetCreateConsumer_Random();
  runtime::Decimal GetAllOutput();
  runtime::Decimal GetSpecifiedAllOutput(const std::string& chapterID);
  runtime::Decimal GetCurUnlockCount();

  float GetCurMoveSpeed();
  float GetCurUseDeviceTime();
  // Applied to every live student, in the order they were created.
  void SetMoveSpeed(float speed);
  void SetUseDeviceTime(float useTime);
  void MinusUseDeviceTime(float useTime);
  void SetAgentType(std::int32_t agentTypeID);
  void ResetTargetPosition(const std::string& soleID, const std::string& curChapterModelID);

  // ---- creation and removal (ConsumerManager_Spawn.cpp)
  // A student from the arrival timer: it enters Start at once.
  bool CreateConsumerState();
  // At chapter activation: a student already training on an idle device; false when none is idle.
  bool InitCreateConsumerState();
  // At chapter activation: a student already standing at its queue place.
  bool InitCreateConsumerState_Queue();
  void RemoveConsumerState(const std::string& uid);
  void SwitchScene(const std::string& chapterType);
  void KillAll();
  void Update() override;
  using ConsumerList = std::vector<std::pair<std::string, std::shared_ptr<ConsumerControl>>>;
  // The live students in creation order ("consumer_10" after "consumer_2").
  const ConsumerList& Consumers() const { return curConsumerControlDic_; }
  ConsumerControl* GetConsumer(const std::string& uid) const;
  engine::Node* ObjectParent();
  std::int32_t curIndex = 0;

  // ---- tap boost (ConsumerManager_Boost.cpp)
  void TouchSpeedUp();
  void RestoreSpeedUp();
  inline static const std::string TouchSpeedUpTimeKey = "TouchSpeedUpTimeKey";
  static constexpr float dampingTime = 0.5f;
  static constexpr float touchSpeedUpMultiplying = 2;
  static constexpr float touchSpeedUpMultiplying_UseTime = 40;
  bool isCanRestoreTouchSpeedUp = false;

 private:
  // The next id, or empty when the map already holds it (logged).
  std::string NextID();
  // Makes a student and files it under uid; null when it could not be made.
  std::shared_ptr<ConsumerControl> Add(const std::string& uid, bool isInit);
  // A student of a type drawn from the pool, or none (and no id used).
  std::shared_ptr<ConsumerControl> MakeConsumer(bool isInit);
  void ForEach(const std::function<void(ConsumerControl&)>& fn);
  ConsumerList curConsumerControlDic_;
  engine::Ref<engine::Node> objectParent_;

  bool built_ = false;
  std::vector<std::shared_ptr<ConsumerAttribute>> controlAttributes_;
  std::vector<ConsumerAttribute*> unlockConsumer_;
};
