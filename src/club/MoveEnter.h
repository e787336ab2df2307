#pragma once
// Walks to the reserved device.
#include "club/ConsumerStateBase.h"

namespace Consumer {
class MoveEnter : public ConsumerStateBase {
 public:
  ConsumerStateType StateType() const override { return ConsumerStateType::MoveEnter; }
  void Enter(ConsumerControl& student) override;
  void ResetTargetPosition() override;
  engine::Vector3 targetPosition;
};
}  // namespace Consumer
