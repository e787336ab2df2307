#pragma once
// The students of the current chapter and the roster of student types they
// are drawn from. This holds the roster; the running students come with the scene.
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingletonBehaviour.h"
#include "runtime/Decimal.h"

class ConsumerAttribute;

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
  // Applied to every live student; there are none until the scene runs them.
  void SetMoveSpeed(float speed);
  void SetUseDeviceTime(float useTime);

 private:
  bool built_ = false;
  std::vector<std::shared_ptr<ConsumerAttribute>> controlAttributes_;
  std::vector<ConsumerAttribute*> unlockConsumer_;
};
