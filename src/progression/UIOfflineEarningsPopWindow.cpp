/*
 * Supplies the widgets for a collect flow that the base class runs. Init wires the buttons to
 * CommonGet and AdsGet; the base's Open reads the amounts and hands their short forms to
 * ShowAmounts for the labels.
 */
#include "progression/UIOfflineEarningsPopWindow.h"

#include "engine/ui/Text.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"

UIOfflineEarningsPopWindow_View::UIOfflineEarningsPopWindow_View(engine::Node* root)
    : UIView(root, "UIOfflineEarningsPopWindow") {
  _Tsfm_Window = Node("_Tsfm_Window");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/_Text_Title");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Window/_Btn_Back");
  _Text_CurLevel = Get<engine::Text>("_Tsfm_Window/LevelContainer/_Text_CurLevel");
  _Text_NextLevel = Get<engine::Text>("_Tsfm_Window/LevelContainer/_Text_NextLevel");
  _Btn_ADsGetCoin = Get<Button_Zu>("_Tsfm_Window/_Btn_ADsGetCoin");
  _Text_ADsTips = Get<engine::Text>("_Tsfm_Window/_Btn_ADsGetCoin/ADsTips/_Text_ADsTips");
  _Text_ADsGetCoin = Get<engine::Text>("_Tsfm_Window/_Btn_ADsGetCoin/_Text_ADsGetCoin");
  _Btn_CommonGetCoin = Get<Button_Zu>("_Tsfm_Window/_Btn_CommonGetCoin");
  _Text_CommonGetCoin = Get<engine::Text>("_Tsfm_Window/_Btn_CommonGetCoin/_Text_CommonGetCoin");
}

void UIOfflineEarningsPopWindow::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIOfflineEarningsPopWindow_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  // Past this point every widget used is known to exist; an incomplete view stops here, after the
  // base Init.
  if (!view->complete()) return;
  view->_Text_Title->SetText(ConfigManager::inst().GetLanguage(std::string("41")).value_or(""));
  engine::Ref<UIOfflineEarningsPopWindow> self = ref<UIOfflineEarningsPopWindow>();
  // Back and the plain button share one action, so leaving by Back also collects the plain amount.
  for (Button_Zu* b : {view->_Btn_Back, view->_Btn_CommonGetCoin})
    b->AddClickListener([self] {
      // The reference is tested at each tap, so a listener that outlives the window does nothing.
      if (auto* w = self.get()) w->CommonGet();
    });
  view->_Btn_ADsGetCoin->AddClickListener([self] {
    if (auto* w = self.get()) w->AdsGet();
  });
}

// Called only after both amounts have been parsed and shortened, so the two labels change
// together.
void UIOfflineEarningsPopWindow::ShowAmounts(const std::string& commonShort, const std::string& adsShort) {
  view->_Text_CommonGetCoin->SetText("+ " + commonShort);
  view->_Text_ADsGetCoin->SetText("+ " + adsShort);
}

void UIOfflineEarningsPopWindow::Close() { UIBase::Close(); }
