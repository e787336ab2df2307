/*
 * Polls touches or the mouse in Update and reports gestures through callbacks stored by Init. One
 * touch pans, while two or more zoom by the distance between the first two. Empty callbacks are
 * skipped, and the per-frame callback comes last, after the gesture ones.
 */
#include "club/CameraManager.h"

#include "engine/Engine.h"

namespace CameraManager {

void PlatformController::Init(TouchCallback::Begin begin, TouchCallback::Move move, TouchCallback::Scale scale,
                              TouchCallback::Update update, TouchCallback::End end) {
  m_beginCallback = std::move(begin);
  m_moveCallback = std::move(move);
  m_scaleCallback = std::move(scale);
  m_updateCallback = std::move(update);
  m_endCallback = std::move(end);
}

void TouchController::Update() {
  const auto& touches = engine().input().touches();
  if (touches.size() == 1) {
    m_oneTouch = touches[0];
    switch (m_oneTouch.phase) {
      case engine::TouchPhase::Began:
        if (m_beginCallback) m_beginCallback();
        break;
      case engine::TouchPhase::Moved:
        // At a rate of 50, a drag of 100 units is reported as 2.
        if (m_moveCallback) m_moveCallback(m_oneTouch.deltaPosition * (1.0f / m_rate));
        break;
      case engine::TouchPhase::Ended:
        if (m_endCallback) m_endCallback();
        break;
      default:
        break;
    }
  } else if (touches.size() >= 2) {
    m_oneTouch = touches[0];
    m_twoTouch = touches[1];
    const bool moved = m_oneTouch.phase == engine::TouchPhase::Moved || m_twoTouch.phase == engine::TouchPhase::Moved;
    if (moved) {
      const float distance = engine::Vector2::Distance(m_oneTouch.position, m_twoTouch.position);
      // The first moving frame of a pinch takes its own distance as the baseline, so it reports 0
      // instead of a jump from the previous pinch.
      if (m_isStartZoom) {
        m_lastScaleDistance = distance;
        m_isStartZoom = false;
      }
      m_scaleDistance = distance;
      // Spreading fingers give a positive value: from 200 to 250 at rate 50 reports 1.
      if (m_scaleCallback) m_scaleCallback((m_scaleDistance - m_lastScaleDistance) / m_rate);
      m_lastScaleDistance = m_scaleDistance;
    }
    // Lifting either finger makes the next pinch set a new baseline.
    if (m_oneTouch.phase == engine::TouchPhase::Ended || m_twoTouch.phase == engine::TouchPhase::Ended) m_isStartZoom = true;
  }
  if (m_updateCallback) m_updateCallback();
}

void MouseController::Update() {
  const engine::Input& in = engine().input();
  if (in.GetMouseButtonDown(0)) {
    m_mousePressStatus = true;
    if (m_beginCallback) m_beginCallback();
  }
  if (in.GetMouseButtonUp(0)) {
    m_mousePressStatus = false;
    if (m_endCallback) m_endCallback();
  }
  // The release above has already cleared the flag, so no move follows an end in the same frame.
  if (m_mousePressStatus && m_moveCallback) m_moveCallback({in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")});
  m_scrollDistance = in.GetAxis("Mouse ScrollWheel");
  if (m_scrollDistance != 0 && m_scaleCallback) m_scaleCallback(m_scrollDistance);
  if (m_updateCallback) m_updateCallback();
}

}  // namespace CameraManager
