/*
 * Shows a dialog from a UICommonPopWindowInfo and returns the user's choice through its callback.
 * Init wires the widgets once, Open fills them for each use, and Answer calls the callback before
 * it closes the window. The mode is chosen in Open and decides what kind of value Answer sends.
 */
#include "ui/UICommonPopWindow.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/Button_Zu.h"

UICommonPopWindow_View::UICommonPopWindow_View(engine::Node* root) : UIView(root, "UICommonPopWindow") {
  _Img_Panel = Get<engine::Image>("_Img_Panel");
  _Tsfm_Bg = Node("_Tsfm_Bg");
  _Img_Bg = Get<engine::Image>("_Tsfm_Bg/_Img_Bg");
  _Text_Title = Get<engine::Text>("_Tsfm_Bg/_Text_Title");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Bg/_Btn_Back");
  _Text_BtnBack = Get<engine::Text>("_Tsfm_Bg/_Btn_Back/_Text_BtnBack");
  _Img_BackBtnBg = Get<engine::Image>("_Tsfm_Bg/_Btn_Back/_Img_BackBtnBg");
  _Text_message = Get<engine::Text>("_Tsfm_Bg/_Text_message");
  _Btn_Ok = Get<Button_Zu>("_Tsfm_Bg/_Btn_Ok");
  _Text_Ok = Get<engine::Text>("_Tsfm_Bg/_Btn_Ok/_Text_Ok");
  _Btn_Cancel = Get<Button_Zu>("_Tsfm_Bg/_Btn_Cancel");
  _Text_Cance = Get<engine::Text>("_Tsfm_Bg/_Btn_Cancel/_Text_Cance");
  _GO_Input = Node("_Tsfm_Bg/_GO_Input");
  _InputField_Content = Get<engine::InputField>("_Tsfm_Bg/_GO_Input/_InputField_Content");
}

void UICommonPopWindow::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UICommonPopWindow_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  // The listeners hold this reference and test get() on each call, so a click after the window is
  // gone does nothing.
  engine::Ref<UICommonPopWindow> self = ref<UICommonPopWindow>();
  view->_InputField_Content->onValueChanged.Add([self](const std::string& value) {
    if (auto* w = self.get()) w->targetValue = value;
  });
  view->_Btn_Ok->AddClickListener([self] {
    if (auto* w = self.get()) w->Answer(true);
  });
  // Back counts as Cancel, so the callback hears of both in the same way.
  for (Button_Zu* b : {view->_Btn_Cancel, view->_Btn_Back})
    b->AddClickListener([self] {
      if (auto* w = self.get()) w->Answer(false);
    });
}

void UICommonPopWindow::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  auto info = param.As<UICommonPopWindowInfo>();
  if (!info) {
    engine::Log::Error("UICommonPopWindow opened without its UICommonPopWindowInfo");
    return;
  }
  view->_Text_Title->SetText(info->title);
  // The exact text "input" is a mode switch and is not displayed; such a dialog shows the input
  // node instead.
  isInput = info->message == "input";
  if (!isInput) view->_Text_message->SetText(info->message);
  view->_GO_Input->SetActive(isInput);
  view->_Text_Ok->SetText(info->textBtnName_Ok);
  view->_Text_Cance->SetText(info->textBtnName_Cancel);
  callBack = info->callBack;
  UIBase::Open(param);
}

void UICommonPopWindow::Answer(bool confirmed) {
  // A copy, so that the handler being run stays intact if it assigns a new callBack.
  const runtime::Handler answer = callBack;
  if (answer) {
    if (isInput) {
      // In input mode confirming sends the typed text, while cancelling, or confirming with
      // nothing recorded, sends a null box. In message mode the box holds true or false.
      answer(confirmed && targetValue ? runtime::Box(*targetValue) : runtime::Box());
    } else {
      answer(runtime::Box(confirmed));
    }
  }
  Close();
}

void UICommonPopWindow::Close() { UIBase::Close(); }
