/*
 * Creates one looping tween on the first enable and afterwards only plays and pauses it, so the
 * slide keeps its position across disables.
 */
#include "ui/AutoMove_CardUIBg.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

void AutoMove_CardUIBg::Load(const nlohmann::json& fields) {
  // A missing or non-numeric field leaves the start value unchanged.
  if (auto it = fields.find("getValue"); it != fields.end() && it->is_number()) getValue = it->get<float>();
}

void AutoMove_CardUIBg::OnEnable() {
  if (!rect) {
    auto* r = node()->GetComponent<engine::UiRect>();
    if (!r) r = node()->AddComponent<engine::UiRect>();
    rect = r->ref<engine::UiRect>();
  }
  if (!moveAnimation.IsActive()) {
    // Captured by handle, so a tick after the rect is gone writes nothing.
    engine::Ref<engine::UiRect> target = rect;
    moveAnimation = engine()
                        .tweens()
                        .Float(getValue, kEnd, speed, [target](float v) {
                          if (auto* r = target.get()) r->anchoredPosition = {v, 0};
                        })
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetTarget(node());
  }
  moveAnimation.Play();
}

void AutoMove_CardUIBg::OnDisable() { moveAnimation.Pause(); }

void AutoMove_CardUIBg::OnDestroy() {
  moveAnimation.Pause();
  moveAnimation.Kill();
}
