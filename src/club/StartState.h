#pragma once
// Appears at the start point, reserves an idle device and walks to the
// entrance door; with no idle device it joins the queue.
#include "club/ConsumerStateBase.h"

namespace Consumer {
class StartState : public ConsumerStateBase {
 public:
  ConsumerStateType StateType() const override { return ConsumerStateType::Start; }
  void Enter(ConsumerControl& student) override;
  void ResetTargetPosition() override;
  engine::Vector3 startPosition;
  engine::Vector3 targetPosition;
};
}  // namespace Consumer
