/*
 * Decides what a finished game pays and makes sure one win is paid at most once. Open numbers each
 * showing, reads the reward from the level's row into CurToken and switches between the win and
 * defeat panels. The plain button and a completed video both end in GetReward, which checks
 * CanPay, marks the showing as paid, adds the tokens and leaves the game. A defeat goes through
 * ExitGame and pays nothing.
 */
#include "minigame/UIMiniGamesGameOver.h"

#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ZuHelper.h"
#include "minigame/MiniGamesManager.h"
#include "platform/ZuAdsManager.h"
#include "runtime/NumberText.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "ui/Button_Zu.h"

using MiniGames::MiniGamesManager;
using MiniGames::MiniGamesState;

UIMiniGamesGameOver_View::UIMiniGamesGameOver_View(engine::Node* root) : UIView(root, "UIMiniGamesGameOver") {
  _Tsfm_Window = Node("_Tsfm_Window");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/_Text_Title");
  _GO_Win = Node("_Tsfm_Window/_GO_Win");
  _Btn_Close = Get<Button_Zu>("_Tsfm_Window/_GO_Win/_Btn_Close");
  _Btn_CommonGet = Get<Button_Zu>("_Tsfm_Window/_GO_Win/_Btn_CommonGet");
  _Img_BtnCommonGetBg = Get<engine::Image>("_Tsfm_Window/_GO_Win/_Btn_CommonGet/_Img_BtnCommonGetBg");
  _Text_CommonGet = Get<engine::Text>("_Tsfm_Window/_GO_Win/_Btn_CommonGet/_Img_BtnCommonGetBg/_Text_CommonGet");
  _Btn_ADsGet = Get<Button_Zu>("_Tsfm_Window/_GO_Win/_Btn_ADsGet");
  _Tsfm_ADsGetContent = Node("_Tsfm_Window/_GO_Win/_Btn_ADsGet/_Tsfm_ADsGetContent");
  _Text_ADsGet = Get<engine::Text>("_Tsfm_Window/_GO_Win/_Btn_ADsGet/_Tsfm_ADsGetContent/_Text_ADsGet");
  _Text_ADsTips = Get<engine::Text>("_Tsfm_Window/_GO_Win/_Btn_ADsGet/ADsTips/_Text_ADsTips");
  _GO_Over = Node("_Tsfm_Window/_GO_Over");
  _Btn_ExitGame = Get<Button_Zu>("_Tsfm_Window/_GO_Over/_Btn_ExitGame");
  _Img_BtnExitGameBg = Get<engine::Image>("_Tsfm_Window/_GO_Over/_Btn_ExitGame/_Img_BtnExitGameBg");
  _Text_ExitGame = Get<engine::Text>("_Tsfm_Window/_GO_Over/_Btn_ExitGame/_Img_BtnExitGameBg/_Text_ExitGame");
  _Text_Content = Get<engine::Text>("_Tsfm_Window/_GO_Over/_Text_Content");
}

namespace {
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(key); }

// Skips the write when the text is already there, and ignores a null widget.
void SetTextIfDiffers(engine::Text* t, const std::string& s) {
  if (t && t->text() != s) t->SetText(s);
}

void SetActiveIfDiffers(engine::Node* n, bool on) {
  if (n && n->activeSelf() != on) n->SetActive(on);
}
}  // namespace

void UIMiniGamesGameOver::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIMiniGamesGameOver_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  // Nothing below may run on an incomplete view: the button pointers are used unchecked.
  if (!view->complete()) return;
  SetTextIfDiffers(view->_Text_Content, Lang("miniGamesOver"));
  SetTextIfDiffers(view->_Text_ExitGame, Lang("miniGamesOverBtnExit"));
  engine::Ref<UIMiniGamesGameOver> self = ref<UIMiniGamesGameOver>();
  view->_Btn_ADsGet->AddClickListener([self] {
    if (auto* w = self.get()) w->WatchAds();
  });
  view->_Btn_CommonGet->AddClickListener([self] {
    // CurToken is read at the click and not captured here, since Open sets it anew for each
    // showing.
    if (auto* w = self.get()) w->GetReward(w->CurToken);
  });
  view->_Btn_ExitGame->AddClickListener([self] {
    if (auto* w = self.get()) w->ExitGame();
  });
}

void UIMiniGamesGameOver::Open(const runtime::Box& isDefeat) {
  if (!IsInitialised()) return;
  // Gives this showing its own number, which makes callbacks kept from earlier showings stale.
  ++opening_;
  isGameOver = isDefeat.AsFlag();
  std::string title = Lang("gameOver");
  // Cleared first, so a defeat or a win without a level row shows and pays no amount left from the
  // previous game.
  CurToken = 0;
  if (!isGameOver) {
    if (const ConfigMiniGamesCommon* row = MiniGamesManager::inst()->GetConfigMiniGames()) {
      float reward = 0;
      // A reward text that is not a number is logged, and the window still opens so the player can
      // leave.
      if (!runtime::TryParseFloat(row->gameWinRewardVlalue, reward))
        engine::Log::Error("<" + row->key + "> gameWinRewardVlalue <" + row->gameWinRewardVlalue + "> is no number");
      CurToken = reward;
    }
    title = Lang("gameWin");
    // A row value of "50" puts 150 on the video button and 50 on the plain one, the same amounts
    // the two click paths hand to GetReward.
    SetTextIfDiffers(view->_Text_ADsGet, runtime::GeneralText(CurToken * 3));
    SetTextIfDiffers(view->_Text_CommonGet, runtime::GeneralText(CurToken));
    // The new texts can change the label sizes, so both button contents are laid out again at
    // once.
    ZuHelper::ForceRebuildLayoutImmediate(view->_Tsfm_ADsGetContent);
    ZuHelper::ForceRebuildLayoutImmediate(view->_Img_BtnCommonGetBg->node());
  }
  SetTextIfDiffers(view->_Text_Title, title);
  SetActiveIfDiffers(view->_GO_Over, isGameOver);
  SetActiveIfDiffers(view->_GO_Win, !isGameOver);
  UIBase::Open(isDefeat);
}

// Both counters start at 0, so nothing is payable before the first Open. Say a win opens as number
// 3: it can be paid while paidOpening_ is below 3, and taking it sets paidOpening_ to 3. A video
// started then still carries 3, which fails after the payment and also once the next Open has
// moved opening_ to 4. The window must also be showing and the game must be in the Stop state.
bool UIMiniGamesGameOver::CanPay(std::uint64_t opening) const {
  return opening == opening_ && paidOpening_ != opening_ && !isGameOver && IsShown() &&
         MiniGamesManager::inst()->CurrentState() == MiniGamesState::Stop;
}

void UIMiniGamesGameOver::WatchAds() {
  // Copied by value so the callback compares the showing the video was started from, not the one
  // current when it ends.
  const std::uint64_t opening = opening_;
  engine::Ref<UIMiniGamesGameOver> self = ref<UIMiniGamesGameOver>();
  runtime::Handler complete = runtime::Handler::Bound(*this, [self, opening](const runtime::Box&) {
    UIMiniGamesGameOver* w = self.get();
    // A video that completes after this win was taken, or in a later game, pays nothing.
    if (!w || !w->CanPay(opening)) return;
    w->GetReward(w->CurToken * 3);
  });
  ZuAdsManager::inst().PlayAdsRewardVideo("MiniGames", ZuAdsManager::AdsType::MiniGames, complete, {}, {});
}

void UIMiniGamesGameOver::GetReward(float reward) {
  if (!CanPay(opening_)) {
    engine::Log::Warning("UIMiniGamesGameOver: no unpaid win to reward");
    return;
  }
  // Marked before the tokens are added and the game is left, so a second click or a nested call
  // finds the win already paid.
  paidOpening_ = opening_;
  ChapterManager::inst()->AddToken(runtime::GeneralText(reward), CommonEnum::GF_source_GetDiamond::MiniGames);
  MiniGamesManager::inst()->ExitGame(MiniGames::GameOverType::Win, reward);
  // Leaving the game may already have closed this window, so it is closed here only while still
  // listed.
  if (IsListed()) Close();
}

void UIMiniGamesGameOver::ExitGame() {
  MiniGamesManager::inst()->ExitGame(MiniGames::GameOverType::Over, 0);
  if (IsListed()) Close();
}

void UIMiniGamesGameOver::Close() { UIBase::Close(); }
