/*
 * Applies the layer's sort order once: SetLayout stores the layer, and OnEnable passes it to the
 * canvas unless it is still Default or already applied.
 */
#include "ui/UILayoutComponent.h"

#include "engine/ui/Canvas.h"
#include "ui/UIManager.h"

void UILayoutComponent::SetLayout(UILayer layer) {
  uiLayout = layer;
  if (isActiveAndEnabled()) {
    // Without this reset, the guard in OnEnable would ignore a second SetLayout.
    applied = false;
    OnEnable();
  }
}

void UILayoutComponent::OnEnable() {
  if (applied || uiLayout == UILayer::Default) return;
  applied = true;
  OnActive();
}

void UILayoutComponent::OnActive() {
  engine::Node* n = node();
  auto* tester = n->GetComponent<engine::HitTester>();
  if (!tester) tester = n->AddComponent<engine::HitTester>();
  tester->SetEnabled(true);
  auto* canvas = n->GetComponent<engine::Canvas>();
  if (!canvas) canvas = n->AddComponent<engine::Canvas>();
  canvas->SetEnabled(true);
  canvas->SetOverrideSorting(true);
  const int order = UIManager::GetUISortingOrder(uiLayout);
  if (canvas->sortingOrder != order) canvas->SetSortingOrder(order);
}
