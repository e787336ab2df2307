#pragma once
// Developer tools for test scenes: play a trigger on a model, drive a student
// and a device model together from an on-screen button, and a touch orbit /
// pan / pinch camera with read-outs. Nothing in the game creates them; their
// on-screen controls are recorded through engine::DebugDraw.
#include <cstdint>
#include <string>

#include "engine/DebugDraw.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class TestAnimator : public engine::Component {
 public:
  void Start() override;
  void PlayAnimation(const std::string& animationName, float animationBlend);
  void TestFunction();
  engine::Animator* animator = nullptr;
};

class TestAnimatotManager : public engine::Component {
 public:
  enum class AnimationNameType : std::int32_t {
    Default, anim_1w1, anim_1w2, anim_1w3, anim_1w4, anim_2w1, anim_2w2, anim_2w3, anim_2w4
  };
  enum class AnimationBlendType : std::int32_t { Default, anim_1, anim_2, anim_3, anim_4 };

  // Fields: "animationNameType", "animationBlendType" (numbers), "actorAnim", "deviceAnim" (node paths).
  void Load(const nlohmann::json& fields) override;
  void Update() override;
  void PlayAnimation();
  static std::string TriggerName(AnimationNameType type);

  AnimationNameType animationNameType = AnimationNameType::Default;
  AnimationBlendType animationBlendType = AnimationBlendType::Default;
  engine::NodeRef actorAnim;
  engine::NodeRef deviceAnim;
  engine::DebugDraw gui;
};

class TestCamera : public engine::Component {
 public:
  struct MouseSettings {
    std::int32_t mouseButtonID = 0;
    float pointerSensitivity = 10;
    float wheelSensitivity = 10;
  };
  struct Range {
    float min = 0;
    float max = 0;
  };

  // Fields: "canPan", "canScale", "target" (node path).
  void Load(const nlohmann::json& fields) override;
  void Start() override;
  void Update() override;

  bool canPan = true;
  bool canScale = true;
  MouseSettings mouseSettings;
  Range angleRange{0, 90};
  Range distanceRange{1, 1000};
  engine::NodeRef target;
  engine::Camera* camera = nullptr;
  engine::Vector2 oldPos1, oldPos2;
  bool m_isSinleFinger = false;
  engine::Vector3 targetPan, currentPan;
  engine::Vector2 targetAngles, currentAngles;
  float targetDistance = 0, currentDistance = 0;
  bool getCurrentDA = true;
  float damper = 2;
  engine::DebugDraw gui;

 private:
  void ReadPose();
  void DrawReadouts();
};
