#pragma once
// Trains on the device for the training time; leaving it pays the visit.
#include "club/ConsumerStateBase.h"

namespace Consumer {
class FitnessState : public ConsumerStateBase {
 public:
  ConsumerStateType StateType() const override { return ConsumerStateType::Fitness; }
  void Enter(ConsumerControl& student) override;
  void Update() override;
  void Exit() override;
  void ResetTargetPosition() override;
  engine::Quaternion quaternion;

 private:
  bool training_ = false;
};
}  // namespace Consumer
