#pragma once
// Releases the queue's head, walks out through the exit door to an end point
// and is removed there.
#include "club/ConsumerStateBase.h"

namespace Consumer {
class MoveEnd : public ConsumerStateBase {
 public:
  ConsumerStateType StateType() const override { return ConsumerStateType::MoveEnd; }
  void Enter(ConsumerControl& student) override;
  void Exit() override;
  void ResetTargetPosition() override;
  void RefreshTargetPosition(engine::Vector3 p, engine::Quaternion r) override;

 private:
  void WalkToEnd(ConsumerControl& student);
};
}  // namespace Consumer
