/*
 * Fills the overlay from the UIGuideInfo boxed in the opening parameter: narration, dark
 * background and tap action. Each part copes with a missing info or an empty field, so the overlay
 * can open with only some of them in use.
 */
#include "progression/UIGuide.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ZuHelper.h"
#include "progression/UIGuideInfo.h"
#include "ui/Button_Zu.h"

UIGuide_View::UIGuide_View(engine::Node* root) : UIView(root, "UIGuide") {
  _Img_Bg = Get<engine::Image>("_Img_Bg");
  _GO_NarrateContetn = Node("_GO_NarrateContetn");
  _Img_NarrateContetnBg = Get<engine::Image>("_GO_NarrateContetn/_Img_NarrateContetnBg");
  _Text_NarrateContetn = Get<engine::Text>("_GO_NarrateContetn/_Img_NarrateContetnBg/_Text_NarrateContetn");
  _Img_Icon = Get<engine::Image>("_GO_NarrateContetn/_Img_NarrateContetnBg/_Text_NarrateContetn/_Img_Icon");
  _Text_Close = Get<engine::Text>("_GO_NarrateContetn/_Text_Close");
  _Btn_OnClick = Get<Button_Zu>("_Btn_OnClick");
}

void UIGuide::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIGuide_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
}

void UIGuide::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  UIBase::Open(param);
  const std::shared_ptr<UIGuideInfo> info = param.As<UIGuideInfo>();
  const std::string description = info ? info->description : std::string();
  view->_GO_NarrateContetn->SetActive(!description.empty());
  if (!description.empty()) {
    view->_Text_NarrateContetn->SetText(description);
    // The box's layout is rebuilt at once, after the new text is set, so it is measured with this
    // text.
    ZuHelper::ForceRebuildLayoutImmediate(view->_Img_NarrateContetnBg->node());
  }
  view->_Img_Bg->node()->SetActive(info && info->showMask);
  // The button outlives a step, so the previous step's listener is dropped first; otherwise one
  // tap would run both.
  view->_Btn_OnClick->RemoveAllClickListeners();
  // Copied out and captured by value, because info is released when Open returns. An empty handler
  // adds no listener, so a tap then does nothing.
  const runtime::Handler callBack = info ? info->callBack : runtime::Handler();
  if (callBack) view->_Btn_OnClick->AddClickListener([callBack] { callBack(runtime::Box()); });
}

void UIGuide::Close() { UIBase::Close(); }
