#include "ui/AutoRotate.h"

#include "engine/Engine.h"

void AutoRotate::StartRotate(float s, float x, float y, float z) {
  speed = s;
  angle = {x, y, z};
  isRotate = true;
}

void AutoRotate::Update() {
  if (!isRotate) return;
  // The engine's frame duration is unscaled: the game's time scale acts on the tweens only.
  const float dt = engine().DeltaTime();
  engine::Node* n = node();
  n->localRotation = n->localRotation * engine::Quaternion::Euler({angle.x * speed * dt, angle.y * speed * dt,
                                                                   angle.z * speed * dt});
}
