#pragma once
// Waits at a queue place until the chapter releases it to a device.
#include <memory>

#include "club/ConsumerStateBase.h"

namespace Consumer {
class QueueState : public ConsumerStateBase, public std::enable_shared_from_this<QueueState> {
 public:
  ConsumerStateType StateType() const override { return ConsumerStateType::Queue; }
  void Enter(ConsumerControl& student) override;
  void RefreshTargetPosition(engine::Vector3 p, engine::Quaternion r) override;
  void InitQueuePosition() override;
  // Released by the chapter: leaves the label count and walks to its device.
  void Dequeue();
  engine::Vector3 targetPosition;
  engine::Vector3 queuePosition;
};
}  // namespace Consumer
