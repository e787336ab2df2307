/*
 * Runs tweens from shared state records that the service owns and the handles only observe. A
 * factory captures the start value in a closure and Add queues the record; each frame Step
 * advances the time, eases the progress and passes it to that closure. Ending a tween only clears
 * its alive flag, and the record leaves the list at the end of Step. That delay, together with
 * index loops and copies, lets callbacks create or kill tweens while the list is being walked.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

struct Tween::State {
  float duration = 0;
  std::function<void(float)> apply;
  Ease ease = Ease::Linear;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  bool alive = true;
  bool hasTarget = false;
  Ref<Node> target;
  const Node* targetKey = nullptr;  // identity for Kill(node), never dereferenced
  std::function<void()> onComplete;
  std::function<void()> onStepComplete;
  // Time within the current loop, not since the tween was made; Step takes the duration off at
  // each loop's end.
  double elapsed = 0;
  // Also the zero-based index of the loop now playing, whose parity gives the yoyo direction.
  int completedLoops = 0;

  bool Forward(int loop) const { return loopType == LoopType::Restart || loop % 2 == 0; }
  void ApplyAt(double elapsedInLoop, int loop) {
    // A zero duration counts as finished, which also avoids dividing by zero.
    float raw = duration > 0 ? static_cast<float>(elapsedInLoop / duration) : 1.0f;
    raw = std::clamp(raw, 0.0f, 1.0f);
    // A backward loop feeds reversed progress into the curve, so the value retraces the same path:
    // a quarter of the way back gives the value of 0.75 going forward.
    const float e = Forward(loop) ? Evaluate(ease, raw) : Evaluate(ease, 1 - raw);
    if (apply) Engine::Guard("tween", [&] { apply(e); });
  }
};

Tween& Tween::SetEase(Ease ease) {
  if (auto s = s_.lock()) s->ease = ease;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto s = s_.lock()) {
    // Any negative count means forever, and 0 is raised to 1.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (auto s = s_.lock()) s->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetTarget(Node* node) {
  if (auto s = s_.lock()) {
    s->hasTarget = node != nullptr;
    s->target = node ? node->ref() : Ref<Node>();
    s->targetKey = node;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto s = s_.lock()) s->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto s = s_.lock()) s->onStepComplete = std::move(fn);
  return *this;
}
void Tween::Pause() {
  if (auto s = s_.lock()) s->paused = true;
}
void Tween::Play() {
  if (auto s = s_.lock()) s->paused = false;
}
void Tween::Kill(bool complete) {
  if (auto s = s_.lock(); s && s->alive) Tweens::Finish(*s, complete);
}
bool Tween::IsActive() const {
  auto s = s_.lock();
  return s && s->alive;
}
bool Tween::IsPlaying() const {
  auto s = s_.lock();
  return s && s->alive && !s->paused;
}
double Tween::Elapsed() const {
  auto s = s_.lock();
  return s ? s->elapsed : 0;
}
int Tween::CompletedLoops() const {
  auto s = s_.lock();
  return s ? s->completedLoops : 0;
}
float Tween::Duration() const {
  auto s = s_.lock();
  return s ? s->duration : 0;
}

// Clears alive before running any callback, so a setter or completion that kills this same tween
// finds it already ended and the completion cannot run twice.
void Tweens::Finish(Tween::State& s, bool runCompletion) {
  if (!s.alive) return;
  s.alive = false;
  if (!runCompletion) return;
  // The end value of the last loop (a tween looping forever ends on its end value).
  const int last = s.loops < 0 ? 0 : s.loops - 1;
  // A yoyo of two loops ends on loop 1, which runs backwards, so completing it puts the value back
  // at its start.
  s.ApplyAt(s.duration, last);
  if (s.onComplete) Engine::Guard("tween completion", s.onComplete);
}

Tween Tweens::Add(float duration, std::function<void(float)> apply, Node* target) {
  auto s = std::make_shared<Tween::State>();
  s->duration = std::max(0.0f, duration);
  s->apply = std::move(apply);
  // This list holds the lasting reference. Dropping the handle does not stop the tween, and once
  // Step removes the record, calls on the handle do nothing or answer zero or false.
  live_.push_back(s);
  Tween t{std::weak_ptr<Tween::State>(s)};
  if (target) t.SetTarget(target);
  return t;
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
  return Add(duration, [from, to, setter = std::move(setter)](float e) {
    if (setter) setter(from + (to - from) * e);
  }, nullptr);
}

Tween Tweens::Scale(Node& node, Vector3 to, float duration) {
  // The closure keeps a Ref and looks the node up at every step, because the node may be destroyed
  // before the tween ends. The other node tweens do the same.
  Ref<Node> n = node.ref();
  const Vector3 from = node.localScale;
  return Add(duration, [n, from, to](float e) {
    if (Node* p = n.get()) p->localScale = Vector3::Lerp(from, to, e);
  }, &node);
}

Tween Tweens::Move(Node& node, Vector3 worldTo, float duration) {
  Ref<Node> n = node.ref();
  const Vector3 from = node.position();
  return Add(duration, [n, from, worldTo](float e) {
    if (Node* p = n.get()) p->SetPosition(Vector3::Lerp(from, worldTo, e));
  }, &node);
}

Tween Tweens::LocalMove(Node& node, Vector3 to, float duration) {
  Ref<Node> n = node.ref();
  const Vector3 from = node.localPosition;
  return Add(duration, [n, from, to](float e) {
    if (Node* p = n.get()) p->localPosition = Vector3::Lerp(from, to, e);
  }, &node);
}

Tween Tweens::Rotate(Node& node, Vector3 eulerTo, float duration) {
  Ref<Node> n = node.ref();
  const Quaternion from = node.rotation();
  const Quaternion to = Quaternion::Euler(eulerTo);
  return Add(duration, [n, from, to](float e) {
    // At the end the exact target is set instead of an interpolated result. Eased values above 1,
    // as OutBack gives, land on the target too.
    if (Node* p = n.get()) p->SetRotation(e >= 1 ? to : Quaternion::Slerp(from, to, e));
  }, &node);
}

Tween Tweens::LocalRotate(Node& node, Vector3 eulerTo, float duration) {
  Ref<Node> n = node.ref();
  const Quaternion from = node.localRotation;
  const Quaternion to = Quaternion::Euler(eulerTo);
  return Add(duration, [n, from, to](float e) {
    if (Node* p = n.get()) p->localRotation = e >= 1 ? to : Quaternion::Slerp(from, to, e);
  }, &node);
}

int Tweens::Kill(const Node& target, bool complete) {
  int killed = 0;
  // Finish can run callbacks that add tweens and reallocate live_, so the loop walks a copy. The
  // alive test then skips those that an earlier callback killed.
  const auto snapshot = live_;
  for (const auto& s : snapshot)
    if (s->alive && s->hasTarget && s->targetKey == &target) {
      Finish(*s, complete);
      ++killed;
    }
  return killed;
}

void Tweens::KillAll() {
  // Only marks the records, without completions; erasing here would upset a Step in progress that
  // called this from a callback.
  for (const auto& s : live_) s->alive = false;
}

std::size_t Tweens::Count() const {
  return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](const auto& s) { return s->alive; }));
}

void Tweens::Step(float dt) {
  // Tweens made during this pass (in a completion) start on the next frame.
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Holds its own reference, since a callback that adds a tween may move the vector's storage.
    std::shared_ptr<Tween::State> s = live_[i];
    if (!s->alive || s->paused) continue;
    if (s->hasTarget && !s->target) {
      s->alive = false;
      continue;
    }
    s->elapsed += s->unscaled ? dt : static_cast<double>(dt) * timeScale;
    // One pass per loop finished in this frame. With a 0.2 s loop and a 0.5 s step, two loops end
    // and the third is applied at 0.1 s, so a long frame loses no time.
    for (;;) {
      if (s->elapsed + kFrameTolerance < s->duration) {
        s->ApplyAt(s->elapsed, s->completedLoops);
        break;
      }
      // The exact end value is applied before any completion runs, so callbacks see the final
      // state.
      s->ApplyAt(s->duration, s->completedLoops);
      if (!s->alive) break;  // killed by its own setter
      ++s->completedLoops;
      if (s->loops >= 0 && s->completedLoops >= s->loops) {
        s->alive = false;
        s->elapsed = s->duration;
        if (s->onComplete) Engine::Guard("tween completion", s->onComplete);
        break;
      }
      // The remainder carries into the next loop. It can be slightly negative when the loop ended
      // within the tolerance, hence the floor at 0.
      s->elapsed = std::max(0.0, s->elapsed - s->duration);
      if (s->onStepComplete) Engine::Guard("tween step completion", s->onStepComplete);
      if (!s->alive || s->paused) break;
      // A zero-length loop plays once per frame, never spins.
      if (s->duration <= 0) break;
    }
  }
  std::erase_if(live_, [](const auto& s) { return !s->alive; });
}

}  // namespace engine
