/*
 * Plays animator triggers from an on-screen button and moves a camera by touch. The button sends
 * the chosen trigger to the actor node and a fixed "play" to the device node, each through the
 * TestAnimator found there. The camera keeps a target and a current value for angles, pan and
 * distance: finger movement shifts the target, and the current value eases toward it before it is
 * written out. A frame without touches arms a fresh pose read, so the next gesture starts from
 * where the node stands then.
 */
#include "club/TestTools.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kDeg = 180.0f / 3.14159265358979f;

// Pitch (x) and yaw (y) in degrees of a rotation without roll.
engine::Vector2 PitchYaw(const engine::Quaternion& q) {
  // Yaw is measured from +z toward +x, so f = (1, 0, 0) gives 90 and an unturned node gives 0.
  const engine::Vector3 f = q.Rotate({0, 0, 1});
  const float yaw = std::atan2(f.x, f.z) * kDeg;
  // Rounding can push f.y slightly past 1, where asin returns NaN, hence the clamp. The minus
  // makes looking down positive: f.y = -0.5 gives pitch 30.
  const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kDeg;
  return {pitch, yaw};
}

std::string Text(engine::Vector2 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
std::string Text(engine::Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
std::string Text(engine::Quaternion q) {
  return "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ", " + std::to_string(q.w) + ")";
}
}  // namespace

// ---- TestAnimator

void TestAnimator::Start() { animator = node()->GetComponentInChildren<engine::Animator>(true); }

void TestAnimator::PlayAnimation(const std::string& animationName, float animationBlend) {
  if (!animator) return;
  // An active node is switched off and on before the animator state is read; an inactive one stays
  // inactive.
  if (node()->activeSelf()) {
    node()->SetActive(false);
    node()->SetActive(true);
  }
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  engine::Log::Info("name:" + node()->name() + "--fullPathHash:" + std::to_string(state.fullPathHash) +
                    " -- GetAnimationName" + animationName);
  // The trigger is skipped when the current state's tag already equals the name. The blend below
  // is written either way.
  if (state.tag != animationName) animator->SetTrigger(animationName);
  animator->SetFloat("playBlend", animationBlend);
}

void TestAnimator::TestFunction() { engine::Log::Error("TestFunction"); }

// ---- TestAnimatotManager

void TestAnimatotManager::Load(const nlohmann::json& fields) {
  // A missing or non-integer field keeps the default. The number is cast as it stands, and
  // TriggerName copes with values outside the enum.
  if (auto it = fields.find("animationNameType"); it != fields.end() && it->is_number_integer())
    animationNameType = static_cast<AnimationNameType>(it->get<int>());
  if (auto it = fields.find("animationBlendType"); it != fields.end() && it->is_number_integer())
    animationBlendType = static_cast<AnimationBlendType>(it->get<int>());
  ReadNodeRef(actorAnim, fields, "actorAnim");
  ReadNodeRef(deviceAnim, fields, "deviceAnim");
}

std::string TestAnimatotManager::TriggerName(AnimationNameType type) {
  static const char* const names[] = {"Default",  "anim_1w1", "anim_1w2", "anim_1w3", "anim_1w4",
                                      "anim_2w1", "anim_2w2", "anim_2w3", "anim_2w4"};
  // The unsigned cast turns a negative value into a huge index, so one comparison covers both
  // ends. A value outside the table becomes its own number: 9 gives "9".
  const auto i = static_cast<std::size_t>(type);
  std::string name = i < std::size(names) ? names[i] : std::to_string(static_cast<int>(type));
  // An enumerator cannot contain a dot, so 'w' takes its place: anim_1w2 becomes "anim_1.2".
  std::replace(name.begin(), name.end(), 'w', '.');
  return name;
}

void TestAnimatotManager::Update() {
  gui.BeginFrame();
  if (gui.Button({111, 111, 111, 111}, "play")) PlayAnimation();
}

void TestAnimatotManager::PlayAnimation() {
  // The blend is the enumerator's number, so anim_3 gives 3.0, and actor and device receive the
  // same one.
  const float blend = static_cast<float>(static_cast<int>(animationBlendType));
  if (engine::Node* n = actorAnim.get())
    if (auto* a = n->GetComponent<TestAnimator>()) a->PlayAnimation(TriggerName(animationNameType), blend);
  if (engine::Node* n = deviceAnim.get())
    if (auto* a = n->GetComponent<TestAnimator>()) a->PlayAnimation("play", blend);
}

// ---- TestCamera

void TestCamera::Load(const nlohmann::json& fields) {
  if (auto it = fields.find("canPan"); it != fields.end() && it->is_boolean()) canPan = it->get<bool>();
  if (auto it = fields.find("canScale"); it != fields.end() && it->is_boolean()) canScale = it->get<bool>();
  ReadNodeRef(target, fields, "target");
}

void TestCamera::ReadPose() {
  engine::Node* t = target.get();
  camera = t ? t->GetComponent<engine::Camera>() : nullptr;
  // Target and current start out equal, so no easing left over from an earlier gesture moves the
  // camera.
  targetAngles = currentAngles = PitchYaw(node()->rotation());
  targetPan = currentPan = node()->position();
  targetDistance = currentDistance = t ? engine::Vector3::Distance(node()->position(), t->position()) : 0;
}

void TestCamera::Start() { ReadPose(); }

void TestCamera::Update() {
  gui.BeginFrame();
  DrawReadouts();
  const auto& touches = engine().input().touches();
  const float dt = engine().DeltaTime();
  engine::Node* t = target.get();
  if (touches.empty()) {
    getCurrentDA = true;
    return;
  }
  // The pose is read once, on the first touched frame of a gesture. For an orthographic camera the
  // distance pair then holds the orthographic size in place of the distance to the target.
  if (getCurrentDA) {
    getCurrentDA = false;
    ReadPose();
    if (camera && camera->orthographic) {
      targetPan = currentPan = node()->position();
      targetDistance = currentDistance = camera->orthographicSize;
    }
  }
  const bool ortho = camera && camera->orthographic;
  if (touches.size() == 1) {
    m_isSinleFinger = true;
    const engine::Touch& touch = touches[0];
    if (touch.phase != engine::TouchPhase::Moved) return;
    if (!ortho) {
      targetAngles.y += touch.deltaPosition.x * mouseSettings.pointerSensitivity;
      targetAngles.x -= touch.deltaPosition.y * mouseSettings.pointerSensitivity;
      targetAngles.x = std::clamp(targetAngles.x, angleRange.min, angleRange.max);
      // With damper 2 and a frame of 0.02 s, k is 0.04, so 4% of the gap closes. The clamp stops a
      // long frame from overshooting the target.
      const float k = std::clamp(damper * dt, 0.0f, 1.0f);
      currentAngles = currentAngles + (targetAngles - currentAngles) * k;
      const engine::Quaternion rotation = engine::Quaternion::Euler(currentAngles.x, currentAngles.y, 0);
      node()->SetRotation(rotation);
      // Placing the camera backward along its new view axis keeps it facing the target while it
      // orbits.
      if (t) node()->SetPosition(t->position() + rotation.Rotate({0, 0, -1}) * currentDistance);
    } else if (canPan) {
      // The camera moves against the finger, so the scene appears to follow it. Screen y maps to
      // world z, and a drag of 50 shifts the target by 5.
      targetPan.x -= touch.deltaPosition.x / 10;
      targetPan.z -= touch.deltaPosition.y / 10;
      const float k = std::clamp(damper * dt, 0.0f, 1.0f);
      currentPan = engine::Vector3::Lerp(currentPan, targetPan, k);
      node()->SetPosition(currentPan);
    }
    return;
  }
  if (!canScale) return;
  const engine::Touch& a = touches[0];
  const engine::Touch& b = touches[1];
  // While the flag is set the reference points follow the fingers, so the first frame in which
  // both move measures no change in spread and the zoom does not jump.
  if (m_isSinleFinger) {
    oldPos1 = a.position;
    oldPos2 = b.position;
  }
  if (a.phase != engine::TouchPhase::Moved || b.phase != engine::TouchPhase::Moved) return;
  const float now = engine::Vector2::Distance(a.position, b.position);
  const float before = engine::Vector2::Distance(oldPos1, oldPos2);
  // Spreading the fingers brings the camera closer: from 100 to 150 apart, with dt 0.02 and
  // sensitivity 10, the target distance drops by 10.
  targetDistance -= (now - before) * dt * mouseSettings.wheelSensitivity;
  targetDistance = std::clamp(targetDistance, distanceRange.min, distanceRange.max);
  const float k = std::clamp(damper * dt, 0.0f, 1.0f);
  currentDistance = currentDistance + (targetDistance - currentDistance) * k;
  // Moving an orthographic camera along its view does not change the apparent size, so its size is
  // changed instead.
  if (ortho) {
    camera->orthographicSize = currentDistance;
  } else if (t) {
    node()->SetPosition(t->position() - node()->rotation().Rotate({0, 0, 1}) * currentDistance);
  }
  oldPos1 = a.position;
  oldPos2 = b.position;
  m_isSinleFinger = false;
}

void TestCamera::DrawReadouts() {
  const engine::Color black{0, 0, 0, 1};
  engine::Node* t = target.get();
  const std::pair<const char*, std::string> lines[] = {
      {"targetAngles: ", Text(targetAngles)},
      {"currentAngles: ", Text(currentAngles)},
      {"targetDistance: ", std::to_string(targetDistance)},
      {"currentDistance: ", std::to_string(currentDistance)},
      {"targetPan: ", Text(targetPan)},
      {"currentPan: ", Text(currentPan)},
      {"targetPosition: ", t ? Text(t->position()) : std::string()},
      {"rotation: ", Text(node()->rotation())},
      {"position: ", Text(node()->position())},
  };
  float y = 120;
  for (const auto& [label, value] : lines) {
    gui.Label({50, y, 200, 30}, label + value, black);
    y += 20;
  }
}
