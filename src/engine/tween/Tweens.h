#pragma once
// Tweens: a value driven from a start to an end over a duration, stepped at
// the Tweens stage of the frame. A float through a setter, or a node's scale,
// position or rotation. Start values are taken when the tween is made; a
// tween made before the Tweens stage of a frame takes its first step in that
// frame. A loop ends on the frame its elapsed time reaches the duration
// (within kFrameTolerance, so 12 steps of 1/60 s end a 0.2 s tween).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/tween/Ease.h"
#include "engine/Service.h"

namespace engine {

class Engine;
class Tweens;

enum class LoopType { Restart, Yoyo };

// A handle on one tween; every call is harmless once the tween ended or was killed.
class Tween {
 public:
  Tween() = default;
  Tween& SetEase(Ease ease);
  // loops: how many times it plays (-1: forever); Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Steps with the frame's own dt, ignoring the tweens' time scale.
  Tween& SetUnscaledTime(bool unscaled = true);
  // The tween dies silently (no completion) once the node is gone.
  Tween& SetTarget(Node* node);
  Tween& OnComplete(std::function<void()> fn);
  // After every loop but the last.
  Tween& OnStepComplete(std::function<void()> fn);
  void Pause();
  void Play();
  // complete: jump to the end value and run the completion first.
  void Kill(bool complete = false);
  bool IsActive() const;
  bool IsPlaying() const;
  double Elapsed() const;
  int CompletedLoops() const;
  float Duration() const;

 private:
  friend class Tweens;
  struct State;
  explicit Tween(std::weak_ptr<State> s) : s_(std::move(s)) {}
  std::weak_ptr<State> s_;
};

class Tweens : public Service {
 public:
  static constexpr FrameStage kStage = FrameStage::Tweens;
  explicit Tweens(Engine& engine) : Service(engine), engine_(engine) {}
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  Engine& engine() const { return engine_; }

  Tween Float(float from, float to, float duration, std::function<void(float)> setter);
  Tween Scale(Node& node, Vector3 to, float duration);
  Tween Scale(Node& node, float to, float duration) { return Scale(node, Vector3{to, to, to}, duration); }
  Tween Move(Node& node, Vector3 worldTo, float duration);
  Tween LocalMove(Node& node, Vector3 to, float duration);
  // To world Euler angles in degrees, along the shortest arc.
  Tween Rotate(Node& node, Vector3 eulerTo, float duration);
  Tween LocalRotate(Node& node, Vector3 eulerTo, float duration);

  // Kills every live tween whose target is the node; answers how many.
  int Kill(const Node& target, bool complete = false);
  void KillAll();
  std::size_t Count() const;

  // The Tweens stage of the frame.
  void Step(float dt) override;

  // Scales the dt of tweens on engine time (unscaled tweens ignore it).
  float timeScale = 1;
  static constexpr double kFrameTolerance = 1e-5;

 private:
  friend class Tween;
  Tween Add(float duration, std::function<void(float eased)> apply, Node* target);
  static void Finish(Tween::State& s, bool runCompletion);

  Engine& engine_;
  std::vector<std::shared_ptr<Tween::State>> live_;
  bool stepping_ = false;
};

}  // namespace engine
