#include "ui/UIStandIn.h"

#include "engine/ui/Text.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

UIStandIn_View::UIStandIn_View(engine::Node* root) : UIView(root, "UIStandIn") {
  _Tsfm_Window = Node("_Tsfm_Window");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/_Text_Title");
  _Btn_Close = Get<Button_Zu>("_Tsfm_Window/_Btn_Close");
}

void UIStandIn::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIStandIn_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  // With an incomplete view the title and button pointers may be null, so nothing below may run.
  if (!view->complete()) return;
  view->_Text_Title->SetText(EnumName(type));
  engine::Ref<UIStandIn> self = ref<UIStandIn>();
  view->_Btn_Close->AddClickListener([self] {
    if (UIStandIn* w = self.get()) w->Close();
  });
}
