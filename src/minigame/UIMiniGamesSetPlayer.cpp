/*
 * Lets the player pick a fighter and hands over to the running game. The arrow buttons ask
 * MiniGamesManager to switch fighters and pass the id it returns to Flush, which redraws the panel
 * for that id. Open does the same with the current fighter, so Flush is the one place where the
 * display is worked out. The start button opens the in-game window, starts play and then closes
 * this one.
 */
#include "minigame/UIMiniGamesSetPlayer.h"

#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigame/Hp_Component.h"
#include "minigame/MiniGamesManager.h"
#include "minigame/PlayerControl_Main.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

using MiniGames::MiniGamesManager;

UIMiniGamesSetPlayer_View::UIMiniGamesSetPlayer_View(engine::Node* root) : UIView(root, "UIMiniGamesSetPlayer") {
  _Tsfm_Common = Node("_Tsfm_Common");
  _Img_DialogueContentBg = Get<engine::Image>("_Tsfm_Common/_Img_DialogueContentBg");
  _Text_DialogueContent = Get<engine::Text>("_Tsfm_Common/_Img_DialogueContentBg/_Text_DialogueContent");
  _Btn_Control_Left = Get<Button_Zu>("_Tsfm_Common/_Btn_Control_Left");
  _Img_PlayerDataBg = Get<engine::Image>("_Tsfm_Common/_Img_PlayerDataBg");
  _Text_PlayerData = Get<engine::Text>("_Tsfm_Common/_Text_PlayerData");
  _Btn_Control_Right = Get<Button_Zu>("_Tsfm_Common/_Btn_Control_Right");
  _Btn_StartGame = Get<Button_Zu>("_Tsfm_Common/_Btn_StartGame");
  _Text_StartGame = Get<engine::Text>("_Tsfm_Common/_Btn_StartGame/_Text_StartGame");
}

namespace {
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(key); }

// Leaves the widget alone when it already shows this text; a null widget is ignored.
void SetTextIfDiffers(engine::Text* t, const std::string& s) {
  if (t && t->text() != s) t->SetText(s);
}
}  // namespace

void UIMiniGamesSetPlayer::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIMiniGamesSetPlayer_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  // The listeners and the start label need the widgets, so an incomplete view ends the setup here.
  if (!view->complete()) return;
  view->_Text_StartGame->SetText(Lang("clickStartGame"));
  engine::Ref<UIMiniGamesSetPlayer> self = ref<UIMiniGamesSetPlayer>();
  view->_Btn_Control_Left->AddClickListener([self] {
    // The switch happens first and its returned id drives the redraw, so the panel follows the
    // manager's choice and keeps no selection of its own.
    if (auto* w = self.get()) w->Flush(MiniGamesManager::inst()->SwitchPlayerControlMain(MiniGames::Orientation::Left));
  });
  view->_Btn_Control_Right->AddClickListener([self] {
    if (auto* w = self.get()) w->Flush(MiniGamesManager::inst()->SwitchPlayerControlMain(MiniGames::Orientation::Right));
  });
  view->_Btn_StartGame->AddClickListener([self] {
    if (auto* w = self.get()) {
      w->Control_GameStart();
      w->Close();
    }
  });
}

void UIMiniGamesSetPlayer::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  UIBase::Open(param);
  MiniGamesManager* m = MiniGamesManager::inst();
  // On level 1 both arrows are hidden, which leaves the player with the current fighter.
  const bool canSwitch = m->CurrentLevelIndex() != 1;
  for (Button_Zu* b : {view->_Btn_Control_Left, view->_Btn_Control_Right})
    if (b->node()->activeSelf() != canSwitch) b->node()->SetActive(canSwitch);
  // Redrawn on each opening, because level and lock state may have changed since the last one.
  Flush(m->CurPlayerSoleID());
}

void UIMiniGamesSetPlayer::Flush(const std::string& soleID) {
  if (!IsInitialised()) return;
  TutorControl* tutor = nullptr;
  // An id without a tutor leaves the panel as it was, including the start button.
  if (!TutorManager::inst().GetControlItem(soleID, tutor) || !tutor) return;
  MiniGamesManager* m = MiniGamesManager::inst();
  if (const ConfigMiniGamesCommon* row = m->GetConfigMiniGames())
    SetTextIfDiffers(view->_Text_DialogueContent, Lang(row->gameStartDialogue));
  // The initial fighter counts as unlocked whatever its tutor says, and its level is shown as at
  // least 1. With a stored level of 0 it reads "Lv.1" and its name, while another tutor that is
  // still locked gets the "notUnlock" text.
  const bool first = soleID == MiniGamesManager::initPlayerSoleID;
  const bool unlocked = first || tutor->GetIsUnlock();
  std::int32_t level = tutor->GetLevel();
  if (first && level <= 0) level = 1;
  // The health bar stays hidden while choosing; Control_GameStart shows it again.
  if (MiniGames::PlayerControl_Main* p = m->GetCurrentPlayerControl_Mains())
    if (MiniGames::Hp_Component* hp = p->GetHpComponent()) hp->HIdeHp();
  SetTextIfDiffers(view->_Text_PlayerData,
                   unlocked ? "Lv." + std::to_string(level) + " " + tutor->GetName() : Lang("notUnlock"));
  engine::Node* start = view->_Btn_StartGame->node();
  // A locked fighter has no start button, and this is what keeps the game from being started with
  // one, as Control_GameStart does not check the lock.
  if (start->activeSelf() != unlocked) start->SetActive(unlocked);
}

// The in-game window is opened and the health bar shown before PlayGame, so both are in place when
// play begins.
void UIMiniGamesSetPlayer::Control_GameStart() {
  UIManager::inst()->OnOpen(UIType::UIMiniGames, UILayer::Down);
  MiniGamesManager* m = MiniGamesManager::inst();
  if (MiniGames::PlayerControl_Main* p = m->GetCurrentPlayerControl_Mains())
    if (MiniGames::Hp_Component* hp = p->GetHpComponent()) hp->ShowHp();
  m->PlayGame();
}

void UIMiniGamesSetPlayer::Close() { UIBase::Close(); }
