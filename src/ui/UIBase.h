#pragma once
// The component every window derives from: its root, its type, the same
// opening and closing for every window (a 0.2 s pop-up of the body
// "_Tsfm_Window" when the template has one) and a per-frame hook while shown.
#include <string>

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "runtime/Box.h"
#include "ui/UIType.h"

class UIBase : public engine::Component {
 public:
  static constexpr float duration = 0.2f;

  virtual void Init(engine::Node* transform, UIType type);
  virtual void Open(const runtime::Box& param);
  virtual void Close();
  virtual void OnUpdata() {}

  void HideWindows();
  void PlayPopupAnimation(bool isOpen, engine::Node* target);

  engine::Node* Obj() const { return Obj_.get(); }
  engine::UiRect* rect() const { return rect_.get(); }
  engine::Node* PopupAnimatinoObj() const { return popup_.get(); }
  UIType uiType = UIType::Default;

  // For the front end: in the open-window list; root active; the closing shrink running.
  bool IsListed() const;
  bool IsShown() const;
  bool IsClosing() const { return closing_.IsActive(); }
  // Whether Init ran to its end (every view path found).
  bool IsInitialised() const { return initialised_; }
  virtual bool IsStandIn() const { return false; }

  void Update() override;

 protected:
  // A derived Init that finds a view path missing calls this: the window stays unusable.
  void MarkUnusable() { usable_ = false; }
  bool usable_ = true;

 private:
  engine::Ref<engine::Node> Obj_;
  engine::Ref<engine::UiRect> rect_;
  engine::Ref<engine::Node> popup_;
  engine::Tween opening_;
  engine::Tween closing_;
  bool initialised_ = false;
};
