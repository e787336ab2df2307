/*
 * Shows a line of dialogue for a set time, then opens the game-over window and closes itself. Open
 * stamps the start time and arms the timer, OnUpdata polls it, and Close disarms it.
 */
#include "minigame/UIMiniGamesDialogue.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigame/MiniGamesManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

UIMiniGamesDialogue_View::UIMiniGamesDialogue_View(engine::Node* root) : UIView(root, "UIMiniGamesDialogue") {
  _Tsfm_Common = Node("_Tsfm_Common");
  _Img_TextBg = Get<engine::Image>("_Tsfm_Common/_Img_TextBg");
  _Text_DialogueContent = Get<engine::Text>("_Tsfm_Common/_Img_TextBg/_Text_DialogueContent");
  _Btn_Bg = Get<Button_Zu>("_Btn_Bg");
}

void UIMiniGamesDialogue::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIMiniGamesDialogue_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  view->_Btn_Bg->CloseButtonSound();
}

void UIMiniGamesDialogue::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  auto data = param.As<MiniGames::DialogueData>();
  // With any other parameter the previous text and interval stay in use, and the timer still
  // starts.
  if (data) {
    if (view->_Text_DialogueContent->text() != data->dialogueContent)
      view->_Text_DialogueContent->SetText(data->dialogueContent);
    intervalTime = data->intervalTime;
  }
  curDateTime = engine().TimeDouble();
  isPlayTime = true;
  UIBase::Open(param);
}

void UIMiniGamesDialogue::OnUpdata() {
  if (!isPlayTime) return;
  if (!MiniGames::IsTimeReached(engine().TimeDouble(), curDateTime, intervalTime)) return;
  // Cleared before the window opens, so a further update cannot open it a second time.
  isPlayTime = false;
  UIManager::inst()->OnOpen(UIType::UIMiniGamesGameOver, UILayer::Top, runtime::Box(false));
  Close();
}

void UIMiniGamesDialogue::Close() {
  // Closing early also cancels the game-over window that was due.
  isPlayTime = false;
  UIBase::Close();
}
