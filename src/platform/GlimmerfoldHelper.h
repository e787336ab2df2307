#pragma once
// The tracking client (its own object, surviving scene loads).
#include <string>
#include <vector>

#include "engine/Node.h"
#include "runtime/Box.h"

class GlimmerfoldHelper : public engine::Component {
 public:
  static constexpr const char* kObjectName = "__Glimmerfold__Helper__";
  static GlimmerfoldHelper* inst();

  void Init(const std::string& appId, const std::string& appKey);
  void GF_OnApplicationPause(bool pause);
  void Track(const std::string& eventName, const std::vector<runtime::Box>& values);
  std::string GetLevel();

  // Events handed to the client so far, as "name(v1,v2,...)".
  const std::vector<std::string>& tracked() const { return tracked_; }

 private:
  std::string appId_;
  std::string appKey_;  // signs requests; never logged
  std::vector<std::string> tracked_;
};
