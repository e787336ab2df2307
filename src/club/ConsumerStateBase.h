#pragma once
// One step of a student's visit. Each student owns one of each; the state
// holds its student weakly, so a state kept by a caller never reaches a
// removed student.
#include <memory>

#include "club/ConsumerStateType.h"
#include "engine/Math.h"

class ConsumerControl;

namespace Consumer {

class ConsumerStateBase {
 public:
  virtual ~ConsumerStateBase() = default;
  virtual ConsumerStateType StateType() const = 0;
  virtual void Enter(ConsumerControl& student) = 0;
  virtual void Update() {}
  virtual void Exit() { consumerControl.reset(); }
  // A new place for a walking student.
  virtual void RefreshTargetPosition(engine::Vector3, engine::Quaternion) {}
  // Re-aim after the chapter's scene model changed.
  virtual void ResetTargetPosition() {}
  virtual void SetPosition(engine::Vector3 position);
  // Only the queue state places a freshly queued student; anything else logs.
  virtual void InitQueuePosition();

  ConsumerControl* student() const { return consumerControl.lock().get(); }
  std::weak_ptr<ConsumerControl> consumerControl;
};

}  // namespace Consumer
