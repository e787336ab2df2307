#pragma once
// One request for a world effect: what to show, where, and for how long.
#include <string>

#include "engine/Math.h"

struct EffectInfo {
  std::string message;
  float showTime = 0;  // 0 or less: stays until hidden another way
  std::string templateName;
  engine::Vector3 targetPosition;
  engine::Quaternion targetRotation;
};
