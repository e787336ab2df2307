#pragma once
// An animator controller authored as content (type "AnimatorController"):
//   "parameters": [{"name": "run", "type": "Trigger"}, {"name": "playBlend", "type": "Float", "default": 1}],
//   "layers": [{"name": "Base Layer", "default": "idle",
//     "states": [{"name": "idle", "tag": "idle", "length": 1, "loop": true,
//                 "events": [{"time": 0.5, "function": "OnStep", "argument": ""}]}],
//     "transitions": [{"from": "Any", "to": "run", "trigger": "run"},
//                     {"from": "run", "to": "idle", "exitTime": 1}]}]
// A transition fires on its trigger, or once the state's normalised time
// reaches exitTime, or on both when both are given. "Any" transitions are
// tried before the current state's own, each list in authored order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;
};

struct AnimationEventSpec {
  float time = 0;  // seconds into the state
  std::string function;
  std::string argument;
};

struct AnimatorStateSpec {
  std::string name;
  std::string tag;
  float length = 1;  // seconds at speed 1
  bool loop = true;
  float speed = 1;
  std::vector<AnimationEventSpec> events;
  std::int32_t fullPathHash = 0;
};

struct AnimatorTransitionSpec {
  int from = -1;  // -1: any state
  int to = 0;
  std::string trigger;  // empty: none needed
  int triggerParameter = -1;  // index into the parameters, -1 for none (or an unknown name)
  std::optional<float> exitTime;
};

struct AnimatorLayerSpec {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorStateSpec> states;
  std::vector<AnimatorTransitionSpec> transitions;
  // Per state, the transitions to test in order: "Any" ones first, then the state's own.
  std::vector<std::vector<int>> candidates;
  // Per state: every candidate waits for a parameter, so none can fire while all are 0.
  std::vector<char> onlyConditional;
};

class AnimatorController {
 public:
  // Null (with the reason in error) when the JSON is not a usable controller.
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, std::string path,
                                                            std::string* error = nullptr);
  const std::string& path() const { return path_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayerSpec>& layers() const { return layers_; }
  const AnimatorParameter* FindParameter(const std::string& name) const;
  // The parameters some transition waits for.
  const std::vector<int>& conditionParameters() const { return conditionParameters_; }

 private:
  std::string path_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayerSpec> layers_;
  std::vector<int> conditionParameters_;
};

// A stable 32-bit hash of a state's name (as the front end and logs show it).
std::int32_t AnimatorNameHash(const std::string& text);

}  // namespace engine
