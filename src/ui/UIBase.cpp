/*
 * Runs the opening and closing of a window with two tweens on its body node. Open resets the root,
 * starts the growth and activates the root. Close takes the type out of the manager's list at
 * once, but the root is hidden only when the shrink completes, or immediately if there is no body.
 */
#include "ui/UIBase.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/UIManager.h"

void UIBase::Init(engine::Node* transform, UIType type) {
  if (!transform) return;
  Obj_ = transform->ref();
  if (auto* r = transform->GetComponent<engine::UiRect>()) rect_ = r->ref<engine::UiRect>();
  if (engine::Node* body = transform->Find("_Tsfm_Window")) popup_ = body->ref();
  uiType = type;
  // Copies the flag as it stands now, so a later MarkUnusable has no effect on this. A null
  // transform returns earlier and leaves the window uninitialised.
  initialised_ = usable_;
}

void UIBase::Open(const runtime::Box&) {
  engine::Node* root = Obj();
  if (!root || !initialised_) return;
  if (root->localPosition != engine::Vector3{}) root->localPosition = {};
  if (root->localScale != engine::Vector3{1, 1, 1}) root->localScale = {1, 1, 1};
  if (engine::Node* body = PopupAnimatinoObj()) {
    // A shrink still running must not hide the window it reopens.
    closing_.Kill();
    opening_.Kill();
    body->localScale = {0, 0, 0};
    PlayPopupAnimation(true, body);
  }
  if (!root->activeSelf()) root->SetActive(true);
  UIManager::inst()->SetTopObjHierarchy(uiType, true);
}

void UIBase::Close() {
  // A reference, so the erase below changes the manager's own list. A type that is not listed is
  // logged and the window is still hidden.
  auto& queue = UIManager::inst()->GetUITypeQueue();
  auto it = std::find(queue.begin(), queue.end(), uiType);
  if (it != queue.end()) {
    queue.erase(it);
  } else {
    engine::Log::Info("GetUITypeQueue 移除 <" + EnumName(uiType) + "> 失败！");
  }
  if (engine::Node* body = PopupAnimatinoObj()) {
    PlayPopupAnimation(false, body);
  } else {
    HideWindows();
  }
}

void UIBase::HideWindows() {
  engine::Node* root = Obj();
  if (!root) return;
  if (root->activeSelf()) root->SetActive(false);
  UIManager::inst()->SetTopObjHierarchy(uiType, false);
}

void UIBase::PlayPopupAnimation(bool isOpen, engine::Node* target) {
  if (!target) return;
  auto& tweens = engine().tweens();
  if (isOpen) {
    opening_ = tweens.Scale(*target, 1.0f, duration).SetTarget(target);
    return;
  }
  // Stopping the growth keeps two tweens from writing the same scale, and stopping an earlier
  // shrink leaves one completion when Close is repeated.
  opening_.Kill();
  closing_.Kill();
  engine::Ref<UIBase> self = ref<UIBase>();
  closing_ = tweens.Scale(*target, 0.0f, duration).SetTarget(target).OnComplete([self] {
    if (UIBase* w = self.get()) w->HideWindows();
  });
}

bool UIBase::IsListed() const {
  if (!UIManager::Exists()) return false;
  const auto& queue = UIManager::inst()->GetUITypeQueue();
  return std::find(queue.begin(), queue.end(), uiType) != queue.end();
}

bool UIBase::IsShown() const {
  engine::Node* root = Obj();
  return root && root->activeInHierarchy();
}

void UIBase::Update() {
  engine::Node* root = Obj();
  if (root && root->activeInHierarchy()) OnUpdata();
}
