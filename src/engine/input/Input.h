#pragma once
// Touches and taps of one engine, applied at the input step of the frame.
// Touches: every queued finger event of a frame is merged into that frame's
// list (two fingers down is a pinch); a finger that ended leaves the list on
// the next frame; one held without news is Stationary.
// Taps: a tap first meets the UI (uiHitTest, set by the UI layer); only a tap
// the UI did not take is cast as a ray from the main camera into the world,
// and the first collider hit gets a pointer click (see PointerHandler.h).
// Mouse: button changes, pointer movement and wheel turns queued in a frame
// make that frame's button states and axes ("Mouse X", "Mouse Y", "Mouse
// ScrollWheel"); with no news the axes read 0 and the buttons stay as they are.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Service.h"

namespace engine {

class Camera;
class Engine;
class Node;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

struct WorldTapResult {
  Vector2 screenPosition;
  bool takenByUi = false;
  bool hit = false;
  Ref<Node> node;  // the collider's node
  Vector3 point;
  bool clicked = false;  // a pointer handler got it
};

class Input : public Service {
 public:
  static constexpr FrameStage kStage = FrameStage::None;
  explicit Input(Engine& engine) : Service(engine), engine_(engine) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Safe to call from any thread; applied at the next frame.
  void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
  void QueueTap(Vector2 screenPosition);

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  // Safe to call from any thread; applied at the next frame. Button 0 is the left one.
  void QueueMouseButton(int button, bool down);
  void QueueMouseMove(Vector2 delta);
  void QueueMouseScroll(float delta);
  static constexpr int kMouseButtons = 3;
  // Held at the end of the input step; went down, came up during this frame's step.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  // The movement of this frame along a mouse axis; 0 for any other name.
  float GetAxis(std::string_view name) const;

  // Answers whether the UI took a tap at that screen point; unset: it never does.
  std::function<bool(Vector2 screenPosition)> uiHitTest;
  Vector2 screenSize{1080, 1920};
  // The taps of the last frame that had any, in order.
  const std::vector<WorldTapResult>& lastTaps() const { return lastTaps_; }

  void Register(Camera& camera);
  Camera* MainCamera() const;

  // The input step of the frame.
  void Apply();

 private:
  struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
  };
  struct MouseEvent {
    enum class Kind { Button, Move, Scroll } kind;
    int button = 0;
    bool down = false;
    Vector2 delta;
  };
  void ApplyTouches(const std::vector<TouchEvent>& events);
  void ApplyMouse(const std::vector<MouseEvent>& events);
  WorldTapResult DeliverTap(Vector2 screen);

  Engine& engine_;
  std::mutex mutex_;
  std::vector<TouchEvent> queuedTouches_;
  std::vector<Vector2> queuedTaps_;
  std::vector<MouseEvent> queuedMouse_;
  bool mouseHeld_[kMouseButtons] = {};
  bool mouseDown_[kMouseButtons] = {};
  bool mouseUp_[kMouseButtons] = {};
  Vector2 mouseMove_;
  float mouseScroll_ = 0;
  std::vector<Touch> touches_;
  std::vector<WorldTapResult> lastTaps_;
  std::vector<std::weak_ptr<Camera>> cameras_;
};

}  // namespace engine
