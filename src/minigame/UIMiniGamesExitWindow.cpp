/*
 * Turns three button clicks into either leaving the paused mini-game or going on with it. Init
 * finds the widgets, fills in the texts and hooks the buttons. Each click then tells
 * MiniGamesManager the outcome first and closes the window afterwards.
 */
#include "minigame/UIMiniGamesExitWindow.h"

#include "engine/ui/Text.h"
#include "minigame/MiniGamesManager.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"

using MiniGames::MiniGamesManager;

UIMiniGamesExitWindow_View::UIMiniGamesExitWindow_View(engine::Node* root) : UIView(root, "UIMiniGamesExitWindow") {
  _Tsfm_Window = Node("_Tsfm_Window");
  _Btn_OK = Get<Button_Zu>("_Tsfm_Window/_Btn_OK");
  _Text_BtnOK = Get<engine::Text>("_Tsfm_Window/_Btn_OK/_Text_BtnOK");
  _Btn_NO = Get<Button_Zu>("_Tsfm_Window/_Btn_NO");
  _Text_BtnNO = Get<engine::Text>("_Tsfm_Window/_Btn_NO/_Text_BtnNO");
  _Btn_Close = Get<Button_Zu>("_Tsfm_Window/_Btn_Close");
  _Text_Content = Get<engine::Text>("_Tsfm_Window/_Text_Content");
}

namespace {
// A key with no language entry is shown as it is, so a gap in the table appears on screen instead
// of an empty label.
std::string Lang(const char* key) { return ConfigManager::inst().GetLanguage(std::string(key)).value_or(key); }
}  // namespace

void UIMiniGamesExitWindow::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIMiniGamesExitWindow_View>(transform);
  // With an incomplete view the base Init still runs, but texts and listeners are skipped because
  // they use the widgets without a null check.
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  view->_Text_BtnNO->SetText(Lang("No"));
  view->_Text_BtnOK->SetText(Lang("Ok"));
  view->_Text_Content->SetText(Lang("exitContent"));
  engine::Ref<UIMiniGamesExitWindow> self = ref<UIMiniGamesExitWindow>();
  // The listener holds a Ref and not a raw pointer, so a click that arrives after the window is
  // gone does nothing.
  view->_Btn_OK->AddClickListener([self] {
    if (auto* w = self.get()) w->Confirm();
  });
  for (Button_Zu* b : {view->_Btn_NO, view->_Btn_Close})
    b->AddClickListener([self] {
      if (auto* w = self.get()) w->Resume();
    });
}

void UIMiniGamesExitWindow::Open(const runtime::Box& param) { UIBase::Open(param); }

void UIMiniGamesExitWindow::Close() { UIBase::Close(); }

void UIMiniGamesExitWindow::Confirm() {
  MiniGamesManager::inst()->ExitGame(MiniGames::GameOverType::Exit, 0);
  // The exit closed every mini-game window already.
  if (IsListed()) Close();
}

void UIMiniGamesExitWindow::Resume() {
  MiniGamesManager::inst()->CurrentState(MiniGames::MiniGamesState::Playing);
  Close();
}
