/*
 * Binds the fight screen's widgets, passes taps to MiniGamesManager and shows how many enemies are
 * left. Init looks up the widgets and wires the buttons, Open fills the labels and subscribes to
 * the enemy event, and Close unsubscribes. The button handlers do nothing while the manager is in
 * Stop.
 */
#include "minigame/UIMiniGames.h"

#include "club/ChapterManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "minigame/MiniGamesManager.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

using MiniGames::MiniGamesManager;
using MiniGames::MiniGamesState;

namespace {
// Shared by Open and Close, so that the listener is removed under the name it was added with.
constexpr const char* kEnemyEvent = "Flush_MiniGamesEnemyValue";
}

// The paths must match the prefab's node tree; Init asks complete() afterwards whether the lookups
// succeeded.
UIMiniGames_View::UIMiniGames_View(engine::Node* root) : UIView(root, "UIMiniGames") {
  _Tsfm_Common = Node("_Tsfm_Common");
  _Btn_Control_Left = Get<Button_Zu>("_Tsfm_Common/_Btn_Control_Left");
  _Btn_Control_Right = Get<Button_Zu>("_Tsfm_Common/_Btn_Control_Right");
  _Tsfm_Top = Node("_Tsfm_Common/_Tsfm_Top");
  _GO_TopContainerLeft = Node("_Tsfm_Common/_Tsfm_Top/Container/_GO_TopContainerLeft");
  _Text_TopLeftNumber = Get<engine::Text>("_Tsfm_Common/_Tsfm_Top/Container/_GO_TopContainerLeft/_Text_TopLeftNumber");
  _GO_Effect_GetDiamond_Wind = Node("_Tsfm_Common/_Tsfm_Top/Container/_GO_TopContainerLeft/_GO_Effect_GetDiamond_Wind");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Common/_Tsfm_Top/_Btn_Back");
  _Img_RightShowValue = Get<engine::Image>("_Tsfm_Common/_Tsfm_Top/_Img_RightShowValue");
  _Text_RightShowValue = Get<engine::Text>("_Tsfm_Common/_Tsfm_Top/_Img_RightShowValue/_Text_RightShowValue");
}

void UIMiniGames::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIMiniGames_View>(transform);
  // Marked before the base Init, so the base already knows when it runs. The base part is still
  // set up, but no listeners are added, since a button may be null.
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  // The listeners capture this reference instead of a raw pointer, so a click that arrives after
  // the screen is gone finds null and does nothing.
  engine::Ref<UIMiniGames> self = ref<UIMiniGames>();
  view->_Btn_Back->AddClickListener([self] {
    if (auto* w = self.get()) w->Control_Close();
  });
  view->_Btn_Control_Left->AddClickListener([self] {
    if (auto* w = self.get()) w->Control_Left();
  });
  view->_Btn_Control_Right->AddClickListener([self] {
    if (auto* w = self.get()) w->Control_Right();
  });
  view->_Btn_Control_Left->CloseButtonSound();
  view->_Btn_Control_Right->CloseButtonSound();
}

void UIMiniGames::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  UIBase::Open(param);
  view->_Text_TopLeftNumber->SetText(ZuHelper::TryStringToString(ChapterManager::inst()->GetToken()));
  EventManager::inst().AddListener(kEnemyEvent, runtime::Handler(this, &UIMiniGames::Flush_MiniGamesEnemyValue));
  // Called by hand once, because the event may not fire until the count changes; the label starts
  // from MaxEnemyIndex.
  Flush_MiniGamesEnemyValue(runtime::Box(MiniGamesManager::inst()->MaxEnemyIndex()));
}

void UIMiniGames::Flush_MiniGamesEnemyValue(const runtime::Box& left) {
  if (!IsInitialised()) return;
  // If the text is missing from the language table, the bare number is shown.
  const std::string label = ConfigManager::inst().GetLanguage(std::string("miniGamesSurplus")).value_or("");
  view->_Text_RightShowValue->SetText(label + left.ToString());
}

void UIMiniGames::Close() {
  // Built from the same object and method as in Open, so the manager can match it to the
  // registered one.
  EventManager::inst().RemoveListener(kEnemyEvent, runtime::Handler(this, &UIMiniGames::Flush_MiniGamesEnemyValue));
  UIBase::Close();
}

void UIMiniGames::Control_Left() {
  MiniGamesManager* m = MiniGamesManager::inst();
  // Only Stop is filtered out here; in any other state the tap reaches ControlPlayer.
  if (m->CurrentState() != MiniGamesState::Stop) m->ControlPlayer(MiniGames::Orientation::Left);
}

void UIMiniGames::Control_Right() {
  MiniGamesManager* m = MiniGamesManager::inst();
  if (m->CurrentState() != MiniGamesState::Stop) m->ControlPlayer(MiniGames::Orientation::Right);
}

void UIMiniGames::Control_Close() {
  MiniGamesManager* m = MiniGamesManager::inst();
  if (m->CurrentState() == MiniGamesState::Stop) return;
  // Pause is set first, so the manager is already in that state when the exit window opens.
  m->CurrentState(MiniGamesState::Pause);
  UIManager::inst()->OnOpen(UIType::UIMiniGamesExitWindow, UILayer::Top);
}
