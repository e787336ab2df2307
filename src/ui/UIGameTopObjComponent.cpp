/*
 * Gives the node a sorting canvas of its own: OnActive raises it to order 201, and OnKill returns
 * it to 0 and turns its own sorting off. Both call Bind first, so neither relies on the other
 * having run.
 */
#include "ui/UIGameTopObjComponent.h"

#include "engine/ui/Canvas.h"

void UIGameTopObjComponent::Bind() {
  engine::Node* n = node();
  if (!n) return;
  // An existing canvas is reused, so repeated calls add no second one.
  if (!canvas) {
    auto* c = n->GetComponent<engine::Canvas>();
    if (!c) c = n->AddComponent<engine::Canvas>();
    canvas = c->ref<engine::Canvas>();
  }
  if (!graphicRaycaster) {
    auto* h = n->GetComponent<engine::HitTester>();
    if (!h) h = n->AddComponent<engine::HitTester>();
    graphicRaycaster = h->ref<engine::HitTester>();
  }
}

void UIGameTopObjComponent::OnActive() {
  engine::Node* n = node();
  if (!n) return;
  if (!n->activeSelf()) n->SetActive(true);
  Bind();
  if (auto* h = graphicRaycaster.get()) h->SetEnabled(true);
  if (auto* c = canvas.get()) {
    c->SetEnabled(true);
    c->SetOverrideSorting(true);
    c->SetSortingOrder(kLiftedSortingOrder);
  }
}

void UIGameTopObjComponent::OnKill() {
  Bind();
  if (auto* c = canvas.get()) {
    c->SetSortingOrder(0);
    c->SetOverrideSorting(false);
  }
}
