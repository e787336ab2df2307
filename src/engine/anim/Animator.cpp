/*
 * Plays the states of a shared, read-only controller. Setters write into values_, which is indexed
 * like the controller's parameters; Step later reads it to pick transitions, advances the time of
 * each layer and hands the span just covered to FireEvents. Event handlers may call back into the
 * animator, even Play or SetController, so Enter and ResetToDefaults raise generation_, and Step
 * stops when FireEvents finds it changed. Without a controller, values_ and layers_ are empty and
 * Step does nothing.
 */
#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animators.h"

namespace engine {
namespace {
// A very long frame passes at most this many loops' events of one state.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

void Animator::Load(const nlohmann::json& fields) {
  if (auto it = fields.find("controller"); it != fields.end() && it->is_string()) controllerPath_ = it->get<std::string>();
  if (auto it = fields.find("speed"); it != fields.end() && it->is_number()) speed = it->get<float>();
}

void Animator::Awake() {
  engine().animators().Register(*this);
  // A controller set before Awake is kept; the authored path is loaded only when there is none.
  if (!controllerPath_.empty() && !controller_) SetController(controllerPath_);
}

void Animator::OnEnable() {
  // Like the engine it stands for, an animator starts over when it is enabled again.
  if (wasDisabled_) ResetToDefaults();
  wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

bool Animator::SetController(const std::string& path) {
  auto c = engine().animators().LoadController(path);
  controllerPath_ = path;
  // A failed load still replaces the old controller, so the animator is then left with no layers
  // or parameter values.
  SetController(std::move(c));
  return controller_ != nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetToDefaults();
}

void Animator::ResetToDefaults() {
  // Tells a FireEvents further up the call stack that the state it is working through is gone.
  ++generation_;
  conditionsMayHold_ = true;
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  // Keeps values_ in step with parameters(), one entry per parameter. A trigger starts unset
  // whatever its authored default.
  for (const auto& p : controller_->parameters())
    values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
  for (const auto& l : controller_->layers()) {
    LayerState s;
    s.state = l.defaultState;
    layers_.push_back(s);
  }
}

// The first parameter of that name wins. Setters ask for the warning, while getters stay silent
// and fall back to 0 or false.
int Animator::ParameterIndex(const std::string& name, bool warn) const {
  if (controller_) {
    const auto& ps = controller_->parameters();
    for (std::size_t i = 0; i < ps.size(); ++i)
      if (ps[i].name == name) return static_cast<int>(i);
  }
  if (warn) {
    const std::string where = node() ? node()->name() : std::string();
    if (!controller_)
      Log::Warning("Animator is not playing a controller: " + where);
    else
      Log::Warning("Parameter '" + name + "' does not exist: " + where);
  }
  return -1;
}

void Animator::SetTrigger(const std::string& name) {
  const int i = ParameterIndex(name, true);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = 1;
  // Makes the next Step look at the values again; without it, a state that waits on parameters
  // alone would skip its transitions and miss the trigger.
  conditionsMayHold_ = true;
}

void Animator::ResetTrigger(const std::string& name) {
  const int i = ParameterIndex(name, true);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const int i = ParameterIndex(name, false);
  return i >= 0 && controller_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger &&
         values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  const int i = ParameterIndex(name, true);
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
  conditionsMayHold_ = true;
}

float Animator::GetFloat(const std::string& name) const {
  const int i = ParameterIndex(name, false);
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return info;
  const auto& l = layers_[static_cast<std::size_t>(layer)];
  const auto& stateInfo = controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
  info.name = stateInfo.name;
  info.tag = stateInfo.tag;
  info.fullPathHash = stateInfo.fullPathHash;
  info.length = stateInfo.length;
  // Time is not wrapped: 3 seconds into a state of length 2 gives 1.5. A state of length 0 counts
  // as finished, as in Step.
  info.normalizedTime = stateInfo.length > 0 ? static_cast<float>(l.time / stateInfo.length) : 1.0f;
  return info;
}

bool Animator::Play(const std::string& state, int layer) {
  if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return false;
  const auto& states = controller_->layers()[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) {
      Enter(layers_[static_cast<std::size_t>(layer)], static_cast<int>(i));
      return true;
    }
  return false;
}

std::uint64_t Animator::AddEventListener(std::function<void(const AnimationEvent&)> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

// An event in progress goes to a copy of the list, so a listener removed by a handler can still
// receive it.
void Animator::RemoveEventListener(std::uint64_t id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Animator::Enter(LayerState& l, int state) {
  l.state = state;
  l.time = 0;
  l.entered = true;
  ++generation_;
}

bool Animator::FireEvents(std::size_t layer, double from, double to, bool fromEntry) {
  const auto& stateInfo = controller_->layers()[layer].states[static_cast<std::size_t>(layers_[layer].state)];
  if (stateInfo.events.empty()) return true;
  const double len = stateInfo.length;
  // Most frames pass no event: find out before building anything.
  const int firstLoop = (stateInfo.loop && len > 0) ? static_cast<int>(std::floor(std::max(0.0, from) / len)) : 0;
  const int lastLoop = (stateInfo.loop && len > 0) ? static_cast<int>(std::floor(to / len)) : 0;
  auto isDue = [&](int k, const AnimationEventSpec& e) {
    const double at = k * len + e.time;
    if (!stateInfo.loop && e.time > len) return false;
    // Excluding from keeps adjoining steps from calling an event twice. An event at time 0 would
    // then be missed on the first pass, hence fromEntry.
    return (fromEntry && k == 0 && e.time <= 0) || (at > from && at <= to);
  };
  bool any = false;
  for (int k = firstLoop; k <= lastLoop && k < firstLoop + kMaxLoopsPerStep && !any; ++k)
    for (const auto& e : stateInfo.events)
      if (isDue(k, e)) {
        any = true;
        break;
      }
  if (!any) return true;
  const std::uint64_t gen = generation_;
  // A handler may drop the last other reference to this animator; keep holds it until the return.
  auto keep = shared_from_this();
  auto fire = [&](const AnimationEventSpec& e) {
    AnimationEvent ev{e.function, e.argument, stateInfo.name, e.time};
    const auto listeners = listeners_;
    for (const auto& l : listeners) Engine::Guard("animation event", [&] { l.second(ev); });
    if (!IsAlive() || !node()) return;
    bool handled = false;
    // Copied because a handler may add or remove components. OnMessage stands left of the || so
    // that it still runs after an earlier component has handled the event.
    for (auto& c : std::vector<std::shared_ptr<Component>>(node()->components()))
      if (c.get() != this && c->isActiveAndEnabled())
        Engine::Guard("animation event", [&] { handled = c->OnMessage(e.function, e.argument) || handled; });
    if (!handled && listeners.empty())
      Log::Warning("AnimationEvent '" + e.function + "' on " + node()->name() + " has no receiver");
  };
  auto stillSame = [&] { return IsAlive() && generation_ == gen && isActiveAndEnabled(); };
  for (int k = firstLoop; k <= lastLoop && k < firstLoop + kMaxLoopsPerStep; ++k)
    for (const auto& e : stateInfo.events) {
      if (!isDue(k, e)) continue;
      fire(e);
      if (!stillSame()) return false;
    }
  return true;
}

void Animator::Step(float dt) {
  if (!controller_) return;
  if (conditionsMayHold_) {
    conditionsMayHold_ = false;
    for (int p : controller_->conditionParameters())
      if (values_[static_cast<std::size_t>(p)] != 0) conditionsMayHold_ = true;
  }
  for (std::size_t li = 0; li < layers_.size() && li < controller_->layers().size(); ++li) {
    const auto& layer = controller_->layers()[li];
    LayerState& l = layers_[li];
    // One transition per layer per frame; the trigger it used is consumed.
    const auto& cur = layer.states[static_cast<std::size_t>(l.state)];
    const double normalized = cur.length > 0 ? l.time / cur.length : 1.0;
    // Most frames no parameter is set and no transition can fire: skip the walk.
    const bool waiting = !conditionsMayHold_ && layer.onlyConditional[static_cast<std::size_t>(l.state)];
    if (!waiting) {
      for (int ti : layer.candidates[static_cast<std::size_t>(l.state)]) {
        const auto& t = layer.transitions[static_cast<std::size_t>(ti)];
        const int trig = t.triggerParameter;
        if (!t.trigger.empty() && (trig < 0 || values_[static_cast<std::size_t>(trig)] == 0)) continue;
        // The small tolerance absorbs rounding in the summed time: 0.9999995 counts as having
        // reached an exitTime of 1.
        if (t.exitTime && normalized + 1e-6 < *t.exitTime) continue;
        // Only triggers are consumed; a Bool, Int or Float keeps its value. The layers share
        // values_, so a later layer no longer sees the trigger in this step.
        if (trig >= 0 &&
            controller_->parameters()[static_cast<std::size_t>(trig)].type == AnimatorParameterType::Trigger)
          values_[static_cast<std::size_t>(trig)] = 0;
        Enter(l, t.to);
        break;
      }
    }
    // Read again because Enter may have changed the state; a new state starts at 0 and already
    // receives this frame's dt.
    const auto& state = layer.states[static_cast<std::size_t>(l.state)];
    const double from = l.time;
    const bool entry = l.entered;
    l.entered = false;
    l.time += static_cast<double>(dt) * speed * state.speed;
    // The handlers may have rebuilt layers_, so l and the remaining layers are left alone until
    // the next step.
    if (!FireEvents(li, from, l.time, entry)) return;
  }
}

}  // namespace engine
