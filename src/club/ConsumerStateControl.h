#pragma once
// A student's movement and animation: walks on the navigation surface with an
// arrival test run before the agents move, animation triggers, the speed
// factor, and the training timer under the student's id. Every callback that
// outlives a frame holds the student weakly and stops with Kill.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "club/ConsumerStateBase.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "foundation/CommonEnum.h"
#include "runtime/Handler.h"
#include "runtime/Lifetime.h"

namespace engine {
class Animator;
class NavAgent;
class Node;
}  // namespace engine
class ChargesControl;

namespace Consumer {

class ConsumerStateControl : public CommonObjectBase,
                             public runtime::Lifetime,
                             public std::enable_shared_from_this<ConsumerStateControl> {
 public:
  ~ConsumerStateControl() override;

  std::weak_ptr<const void> LifetimeToken() const override { return weak_from_this(); }
  bool IsAlive() const override { return !killed_; }

  virtual std::string GetTimerKey() const { return uid; }
  virtual void Kill();
  virtual void InitState() = 0;
  virtual void InitCurState() = 0;
  virtual void TransState(ConsumerStateType) {}

  // Run once at the end of construction with the model node.
  void SetUp(engine::Node* model, bool isInit);
  void SetAgentType(std::int32_t agentTypeID);
  // Starts a walk; complete runs on arrival. A refused target keeps the walk under way.
  void Move(engine::Vector3 targetPosition, std::function<void()> complete);
  void PlayAnim(const std::string& animName);
  void ActiveAnimator_Fitness(const std::string& animName, bool isActive);
  void SetMoveSpeed(float speed);
  void SetUseDeviceTime(float useTime);
  void MinusUseDeviceTime(float useTime);
  // Re-places a queued student after a layout change.
  void ResetPosition(engine::Vector3 targetPosition, engine::Quaternion targetRotation);
  // Moves the student at once onto the surface; false (logged) when refused.
  bool PlaceAt(engine::Vector3 position);
  ConsumerStateBase* CurState() const { return curState_.get(); }
  engine::Node* model() const;
  engine::NavAgent* agent() const;
  engine::Animator* animatorComponent() const;
  ChargesControl* device() const;

  std::string uid;
  ChargesControl* deviceControl = nullptr;  // checked against the registry before every use
  bool isMoving = false;
  std::string curAnimation;
  std::string chargesUID;
  engine::Vector3 destination;

 protected:
  // The walker of the model, looked up once per model (asked several times a frame).
  mutable const engine::Node* agentNode_ = nullptr;
  mutable engine::Ref<engine::NavAgent> agent_;

  // A handler that runs fn only while this student lives.
  runtime::Handler Weak(std::function<void()> fn);
  void ArrivalTest();

  std::shared_ptr<ConsumerStateBase> curState_;
  std::map<ConsumerStateType, std::shared_ptr<ConsumerStateBase>> actorStateDic;
  bool haveStateDic_ = false;
  std::function<void()> compelete;
  std::uint64_t hookId_ = 0;
  bool killed_ = false;
};

}  // namespace Consumer
