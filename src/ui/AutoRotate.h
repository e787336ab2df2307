#pragma once
// Spins its node about its own axes at a steady rate, in unscaled time.
#include "engine/Node.h"

class AutoRotate : public engine::Component {
 public:
  bool isRotate = false;
  engine::Vector3 angle;
  float speed = 0;
  void StartRotate(float speed, float angle_x, float angle_y, float angle_z);
  void Update() override;
};
