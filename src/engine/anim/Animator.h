#pragma once
// An animator: plays the states of a controller (content of type
// "AnimatorController", see AnimatorController.h) on its node. Triggers set
// at any time are consumed at the Animators stage of the frame, where one
// transition per layer may fire, the state time advances by dt x speed and the
// animation events it passes are called.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  std::int32_t fullPathHash = 0;
  float normalizedTime = 0;  // grows past 1 as a looping state repeats
  float length = 0;
  bool IsTag(const std::string& t) const { return tag == t; }
  bool IsName(const std::string& n) const { return name == n; }
};

struct AnimationEvent {
  std::string function;
  std::string argument;
  std::string state;
  float time = 0;
};

class Animator : public Component {
 public:
  // Fields: "controller" (resource path), "speed".
  void Load(const nlohmann::json& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Replaces the controller by the resource at path; false (logged) when there is none.
  bool SetController(const std::string& path);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
  bool GetBool(const std::string& name) const { return GetFloat(name) != 0; }
  void SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }

  // Playback speed (1: authored speed).
  float speed = 1;
  std::size_t layerCount() const { return layers_.size(); }
  // The current state of a layer; empty when there is no controller.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // Jumps to a state by name at once (no trigger, no transition).
  bool Play(const std::string& state, int layer = 0);

  // Called for every animation event before the components of the node get
  // it as OnMessage(function, argument).
  std::uint64_t AddEventListener(std::function<void(const AnimationEvent&)> fn);
  void RemoveEventListener(std::uint64_t id);

  // The Animators stage, for this animator.
  void Step(float dt);

 private:
  struct LayerState {
    int state = 0;
    double time = 0;
    bool entered = true;  // events at time 0 are still due
  };
  int ParameterIndex(const std::string& name, bool warn) const;
  void ResetToDefaults();
  void Enter(LayerState& l, int state);
  bool FireEvents(std::size_t layer, double from, double to, bool fromEntry);

  std::string controllerPath_;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;
  // Some parameter a transition waits for may be set (kept true until a step finds none).
  bool conditionsMayHold_ = true;
  std::vector<LayerState> layers_;
  bool wasDisabled_ = false;
  std::vector<std::pair<std::uint64_t, std::function<void(const AnimationEvent&)>>> listeners_;
  std::uint64_t nextListener_ = 1;
  std::uint64_t generation_ = 0;  // changes with every controller or state reset
};

}  // namespace engine
