/*
 * Sits on the element a tutorial step points at and lifts it above the guide overlay. OnActive
 * shows the element, listens to its button and gives it a hit tester and a canvas with its own
 * sorting; OnKill undoes the sorting and the listening. Clicks go to GuideManager with guideIndex,
 * which must therefore be set before the component is used.
 */
#include "progression/GuideComponent.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "progression/GuideManager.h"
#include "ui/UIManager.h"

namespace {
std::string Describe(const char* format, int index, const engine::Node* node) {
  std::string text = format;
  auto put = [&text](const std::string& slot, const std::string& value) {
    if (auto at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), value);
  };
  put("{0}", std::to_string(index));
  put("{1}", node ? node->name() : std::string());
  return text;
}
}  // namespace

// Lets an element that starts late catch up with the current step; passing the index makes
// components of other steps ignore the call.
void GuideComponent::Start() {
  GuideManager* manager = GuideManager::inst();
  if (manager->GetCurIsTrigget()) OnActive(manager->GetCurGuideIndex());
}

void GuideComponent::OnActive(int index) {
  if (index != -1 && index != guideIndex) return;
  engine::Node* n = node();
  if (!n) return;
  if (!n->activeSelf()) n->SetActive(true);
  engine::Button* b = button.get();
  if (!b) {
    b = n->GetComponentInChildren<engine::Button>(true);
    if (b) button = b->ref<engine::Button>();
  }
  if (b) {
    // After the button's own listeners, so the element does its work before the step moves on.
    Detach();
    // The old listener is gone by now, so repeated activation does not report one click twice. The
    // listener looks the component up at click time and does nothing if it no longer exists.
    engine::Ref<GuideComponent> self = ref<GuideComponent>();
    clickId = b->AddClickListener([self] {
      if (GuideComponent* c = self.get()) c->OnClick();
    });
  } else {
    // A missing button is only logged: the element is still raised, but gives no click to complete
    // the step.
    engine::Log::Error(Describe("<{0}>  --  <{1}>  Button is null !!!", guideIndex, n));
  }
  engine::HitTester* hit = graphicRaycaster.get();
  if (!hit) hit = n->GetComponent<engine::HitTester>();
  if (!hit) hit = n->AddComponent<engine::HitTester>();
  if (!hit) {
    engine::Log::Error(Describe("<{0}>  --  <{1}>  graphicRaycaster is null !!!", guideIndex, n));
  } else {
    graphicRaycaster = hit->ref<engine::HitTester>();
    hit->SetEnabled(true);
  }
  engine::Canvas* c = canvas.get();
  if (!c) c = n->GetComponent<engine::Canvas>();
  if (!c) c = n->AddComponent<engine::Canvas>();
  if (!c) {
    engine::Log::Error(Describe("<{0}>  --  <{1}>  canvas is null !!!", guideIndex, n));
    return;
  }
  canvas = c->ref<engine::Canvas>();
  c->SetEnabled(true);
  c->SetOverrideSorting(true);
  // One above the guide layer: if that layer sorted at 500, the element would get 501.
  c->SetSortingOrder(UIManager::GetUISortingOrder(UILayer::Guide) + 1);
}

void GuideComponent::OnKill(int index) {
  if (index != -1 && index != guideIndex) return;
  // The canvas stays attached for reuse; only its override is withdrawn, and the element remains
  // visible.
  if (engine::Canvas* c = canvas.get()) {
    c->SetSortingOrder(0);
    c->SetOverrideSorting(false);
  }
  Detach();
}

void GuideComponent::OnClick() { GuideManager::inst()->OnMethod(guideIndex); }

bool GuideComponent::IsRaised() const {
  engine::Canvas* c = canvas.get();
  return c && c->overrideSorting && c->sortingOrder == UIManager::GetUISortingOrder(UILayer::Guide) + 1;
}

void GuideComponent::Detach() {
  // A clickId of 0 means no listener, so Detach can be called repeatedly.
  if (engine::Button* b = button.get(); b && clickId) b->RemoveClickListener(clickId);
  clickId = 0;
}

void GuideComponent::OnDestroy() { Detach(); }
