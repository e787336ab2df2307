#pragma once
// Input controllers that turn touches (or a mouse) into five camera callbacks:
// begin, move, scale, per-frame update, end.
#include <functional>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/input/Input.h"

namespace CameraManager {

struct TouchCallback {
  using Begin = std::function<void()>;
  using Move = std::function<void(engine::Vector2)>;
  using Scale = std::function<void(float)>;
  using Update = std::function<void()>;
  using End = std::function<void()>;
};

class PlatformController : public engine::Component {
 public:
  virtual void Init(TouchCallback::Begin begin, TouchCallback::Move move, TouchCallback::Scale scale,
                    TouchCallback::Update update, TouchCallback::End end);

  TouchCallback::Begin m_beginCallback;
  TouchCallback::Move m_moveCallback;
  TouchCallback::Scale m_scaleCallback;
  TouchCallback::Update m_updateCallback;
  TouchCallback::End m_endCallback;
};

class TouchController : public PlatformController {
 public:
  void Update() override;

  float m_rate = 50;
  engine::Touch m_oneTouch, m_twoTouch;
  float m_lastScaleDistance = 0, m_scaleDistance = 0;
  bool m_isStartZoom = true;
};

// The mouse form, on the left button and the engine's mouse axes; the game camera does not use it.
class MouseController : public PlatformController {
 public:
  void Update() override;

  float m_scrollDistance = 0;
  bool m_mousePressStatus = false;
};

}  // namespace CameraManager
