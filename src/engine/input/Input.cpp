/*
 * Input events are collected from other threads and turned into one consistent state per frame.
 * The Queue methods append to three vectors under a mutex, and Apply swaps them out and works
 * through taps, then touches, then mouse changes. Because taps go first, a click handler still
 * sees the touch and mouse state of the preceding step. The getters read that state without the
 * lock, so they belong on the thread that runs Apply.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/Camera.h"

namespace engine {

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
  std::lock_guard<std::mutex> lock(mutex_);
  queuedTouches_.push_back({fingerId, phase, position});
}

void Input::QueueTap(Vector2 screenPosition) {
  std::lock_guard<std::mutex> lock(mutex_);
  queuedTaps_.push_back(screenPosition);
}

void Input::QueueMouseButton(int button, bool down) {
  std::lock_guard<std::mutex> lock(mutex_);
  queuedMouse_.push_back({MouseEvent::Kind::Button, button, down, {}});
}

void Input::QueueMouseMove(Vector2 delta) {
  std::lock_guard<std::mutex> lock(mutex_);
  queuedMouse_.push_back({MouseEvent::Kind::Move, 0, false, delta});
}

void Input::QueueMouseScroll(float delta) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The scroll amount travels in delta.x, the only component ApplyMouse reads for this kind.
  queuedMouse_.push_back({MouseEvent::Kind::Scroll, 0, false, {delta, 0}});
}

namespace {
// Guards the fixed arrays: with three buttons, 0 to 2 pass, while -1 or 3 makes the getters answer
// false and ApplyMouse ignore the event.
bool IsMouseButton(int button) { return button >= 0 && button < Input::kMouseButtons; }
}  // namespace

bool Input::GetMouseButton(int button) const { return IsMouseButton(button) && mouseHeld_[button]; }
bool Input::GetMouseButtonDown(int button) const { return IsMouseButton(button) && mouseDown_[button]; }
bool Input::GetMouseButtonUp(int button) const { return IsMouseButton(button) && mouseUp_[button]; }

float Input::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return mouseMove_.x;
  if (name == "Mouse Y") return mouseMove_.y;
  if (name == "Mouse ScrollWheel") return mouseScroll_;
  return 0;
}

void Input::ApplyMouse(const std::vector<MouseEvent>& events) {
  // The down and up marks last a single step, while mouseHeld_ carries over until an event changes
  // it.
  for (int b = 0; b < kMouseButtons; ++b) mouseDown_[b] = mouseUp_[b] = false;
  mouseMove_ = {};
  mouseScroll_ = 0;
  for (const MouseEvent& e : events) {
    switch (e.kind) {
      case MouseEvent::Kind::Button:
        // A report that repeats the held state makes no new edge. A press and a release in one
        // batch both count: starting released, the step ends with down and up true and held false.
        if (!IsMouseButton(e.button) || mouseHeld_[e.button] == e.down) break;
        mouseHeld_[e.button] = e.down;
        (e.down ? mouseDown_ : mouseUp_)[e.button] = true;
        break;
      case MouseEvent::Kind::Move:
        mouseMove_ = mouseMove_ + e.delta;
        break;
      case MouseEvent::Kind::Scroll:
        mouseScroll_ += e.delta.x;
        break;
    }
  }
}

void Input::Register(Camera& camera) {
  // Kept as a weak reference, so the list doesn't prolong a camera's life. The camera must already
  // be owned by a shared_ptr for shared_from_this to work.
  cameras_.push_back(std::static_pointer_cast<Camera>(camera.shared_from_this()));
}

Camera* Input::MainCamera() const {
  Camera* best = nullptr;
  for (const auto& w : cameras_) {
    auto c = w.lock();
    if (!c || !c->isActiveAndEnabled()) continue;
    // The strict comparison lets the camera registered first win among equal depths. The raw
    // pointer returned keeps nothing alive.
    if (!best || c->depth > best->depth) best = c.get();
  }
  return best;
}

void Input::Apply() {
  std::vector<TouchEvent> touches;
  std::vector<Vector2> taps;
  std::vector<MouseEvent> mouse;
  {
    // The lock covers only the swaps. Handlers run later without it, so they can queue input
    // without deadlock, and what they queue waits for the next Apply.
    std::lock_guard<std::mutex> lock(mutex_);
    touches.swap(queuedTouches_);
    taps.swap(queuedTaps_);
    mouse.swap(queuedMouse_);
  }
  std::erase_if(cameras_, [](const auto& w) {
    auto c = w.lock();
    return !c || !c->IsAlive();
  });
  if (!taps.empty()) {
    lastTaps_.clear();
    // Each result is added after its delivery, so a handler reading lastTaps() finds only the
    // earlier taps of this batch.
    for (Vector2 t : taps) lastTaps_.push_back(DeliverTap(t));
  }
  ApplyTouches(touches);
  ApplyMouse(mouse);
}

void Input::ApplyTouches(const std::vector<TouchEvent>& events) {
  // Finished touches go before new events are merged, which leaves an ended finger visible until
  // the next step.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (const auto& e : events) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (e.phase == TouchPhase::Began) {
      // A new press replaces the finger's old entry and moves it to the end of the list, so no
      // finger appears twice.
      if (it != touches_.end()) touches_.erase(it);
      touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
      continue;
    }
    if (it == touches_.end()) continue;  // news of a finger that never came down
    // Deltas add up over the batch: from x = 10, events at 14 and 20 leave a delta of 10.
    it->deltaPosition = it->deltaPosition + (e.position - it->position);
    it->position = e.position;
    if (e.phase == TouchPhase::Moved) {
      // A press that also moves within the step stays Began, otherwise readers would miss its
      // start.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
      it->phase = e.phase;
    }
  }
}

WorldTapResult Input::DeliverTap(Vector2 screen) {
  WorldTapResult r;
  r.screenPosition = screen;
  if (uiHitTest) {
    bool taken = false;
    Engine::Guard("UI hit test", [&] { taken = uiHitTest(screen); });
    if (taken) {
      r.takenByUi = true;
      return r;
    }
  }
  Camera* cam = MainCamera();
  if (!cam) return r;
  RaycastHit hit;
  if (!engine_.physics().Raycast(cam->ScreenPointToRay(screen), hit, cam->farClipPlane)) return r;
  r.hit = true;
  r.node = hit.node()->ref();
  r.point = hit.point;
  const PointerEvent ev{screen, hit.point, hit.node()};
  // The click climbs from the hit node to the root and stops at the first node with an active
  // handler; all active handlers on that node get it.
  for (Node* n = hit.node(); n; n = n->parent()) {
    // Handlers are gathered as shared pointers before any is called, since a callback may change
    // the node's component list or drop a component.
    std::vector<std::shared_ptr<Component>> handlers;
    for (const auto& c : n->components())
      if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(c);
    if (handlers.empty()) continue;
    // Activity is tested again because an earlier handler in this list may have disabled a later
    // one.
    for (const auto& c : handlers)
      if (c->isActiveAndEnabled()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        Engine::Guard("OnPointerClick", [&] { h->OnPointerClick(ev); });
      }
    r.clicked = true;
    break;
  }
  return r;
}

}  // namespace engine
