#pragma once
// The plain window that opens in place of a window whose class is not built
// yet: a panel naming the window and a button that closes it, so no such
// window can trap the player (some real ones have no close button).
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine { class Text; }

class UIStandIn_View : public UIView {
 public:
  explicit UIStandIn_View(engine::Node* root);
  engine::Node* _Tsfm_Window;
  engine::Text* _Text_Title;
  Button_Zu* _Btn_Close;
};

class UIStandIn : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  bool IsStandIn() const override { return true; }
  std::unique_ptr<UIStandIn_View> view;
};
