#pragma once
// A material as the front end shows it: a name and named float parameters.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Material {
 public:
  std::string name;
  // Fields: {"name": "...", "floats": {"_Fill": 0}}.
  void Load(const nlohmann::json& j);
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  // 0 for a parameter never set.
  float GetFloat(const std::string& property) const;
  bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }
  const std::map<std::string, float>& floats() const { return floats_; }

 private:
  std::map<std::string, float> floats_;
};

}  // namespace engine
