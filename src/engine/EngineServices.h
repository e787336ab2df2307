#pragma once
// The services the frame drives, made with the engine and gone with it:
// input (frame step 2), tweens (6), animators (7), navigation (8), and the
// ray casts that taps use. Each registers its stage once, at construction,
// so their order is the frame's.
#include "engine/anim/Animators.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Engine;

struct EngineServices {
  explicit EngineServices(Engine& engine);
  Input input;
  Physics physics;
  Tweens tweens;
  Animators animators;
  Navigation navigation;
};

}  // namespace engine
