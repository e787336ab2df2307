/*
 * Asks the player to confirm leaving the game. Init looks up the texts once and wires the two
 * buttons: Cancel closes the window and Exit runs OnExit, which informs the other parts of the
 * program before it quits.
 */
#include "ui/UIExitPopWindow.h"

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "foundation/GameManager.h"
#include "platform/GlimmerfoldHelper.h"
#include "platform/QPUtils.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"

UIExitPopWindow_View::UIExitPopWindow_View(engine::Node* root) : UIView(root, "UIExitPopWindow") {
  _Tsfm_Window = Node("_Tsfm_Window");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/_Text_Title");
  _Text_Content = Get<engine::Text>("_Tsfm_Window/_Text_Content");
  _Btn_Exit = Get<Button_Zu>("_Tsfm_Window/_Btn_Exit");
  _Text_Exit = Get<engine::Text>("_Tsfm_Window/_Btn_Exit/_Text_Exit");
  _Btn_Cancel = Get<Button_Zu>("_Tsfm_Window/_Btn_Cancel");
  _Text_Cancel = Get<engine::Text>("_Tsfm_Window/_Btn_Cancel/_Text_Cancel");
}

namespace {
// A key with no translation is shown as the key itself, so the label is not left blank.
std::string Lang(const char* key) { return ConfigManager::inst().GetLanguage(std::string(key)).value_or(key); }
}  // namespace

void UIExitPopWindow::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIExitPopWindow_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  // An incomplete view ends here, after the base has been initialised, because the lines below
  // follow its pointers.
  if (!view->complete()) return;
  view->_Text_Title->SetText(Lang("UIExitPopWindowTitle"));
  view->_Text_Content->SetText(Lang("UIExitPopWindowContent"));
  view->_Text_Exit->SetText(Lang("UIExitPopWindowExit"));
  view->_Text_Cancel->SetText(Lang("UIExitPopWindowCancel"));
  engine::Ref<UIExitPopWindow> self = ref<UIExitPopWindow>();
  view->_Btn_Cancel->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
  view->_Btn_Exit->AddClickListener([self] {
    if (auto* w = self.get()) w->OnExit();
  });
}

void UIExitPopWindow::Open(const runtime::Box& param) { UIBase::Open(param); }

void UIExitPopWindow::Close() { UIBase::Close(); }

// The order matters: the focus and pause notices and the platform call are made while the game is
// still running, and Quit is requested last.
void UIExitPopWindow::OnExit() {
  GameManager::inst()->Zu_OnApplicationFocus(false);
  GlimmerfoldHelper::inst()->GF_OnApplicationPause(true);
  QPUtils::CallAction_Void(16, "");
  engine().Quit();
}
