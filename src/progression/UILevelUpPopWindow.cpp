/*
 * Shows the current chapter's level step and its two rewards, then runs the upgrade the player
 * picks. Both buttons first check that the chapter may level up, note in isWatchAds which way was
 * chosen, and hand the work to the chapter's Upgrade. The result comes back to UpgradeCallBack,
 * which closes the window on success or shows a tip and leaves it open on failure.
 */
#include "progression/UILevelUpPopWindow.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "foundation/CommonEnum.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "platform/AttributionEventHelper.h"
#include "platform/ZuAdsManager.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

UILevelUpPopWindow_View::UILevelUpPopWindow_View(engine::Node* root) : UIView(root, "UILevelUpPopWindow") {
  _Tsfm_Window = Node("_Tsfm_Window");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Window/_Btn_Back");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/_Text_Title");
  _Text_CurLevel = Get<engine::Text>("_Tsfm_Window/LevelContainer/_Text_CurLevel");
  _Text_NextLevel = Get<engine::Text>("_Tsfm_Window/LevelContainer/_Text_NextLevel");
  _Btn_ADsGetCoin = Get<Button_Zu>("_Tsfm_Window/_Btn_ADsGetCoin");
  _Text_ADsGetCoin = Get<engine::Text>("_Tsfm_Window/_Btn_ADsGetCoin/_Text_ADsGetCoin");
  _Text_ADsTips = Get<engine::Text>("_Tsfm_Window/_Btn_ADsGetCoin/ADsTips/_Text_ADsTips");
  _Btn_CommonGetCoin = Get<Button_Zu>("_Tsfm_Window/_Btn_CommonGetCoin");
  _Text_CommonGetCoin = Get<engine::Text>("_Tsfm_Window/_Btn_CommonGetCoin/_Text_CommonGetCoin");
}

void UILevelUpPopWindow::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UILevelUpPopWindow_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  // An incomplete view still goes through UIBase::Init, but its widgets are left alone because
  // some may be missing.
  if (!view->complete()) return;
  view->_Btn_Back->node()->SetActive(false);
  // The listeners hold a reference that is tested at the tap, not a bare this, so a tap after the
  // window is gone does nothing.
  engine::Ref<UILevelUpPopWindow> self = ref<UILevelUpPopWindow>();
  view->_Btn_ADsGetCoin->AddClickListener([self] {
    if (auto* w = self.get()) w->OnClickAdsGet();
  });
  view->_Btn_CommonGetCoin->AddClickListener([self] {
    if (auto* w = self.get()) w->OnClickCommonGet();
  });
  view->_Text_Title->SetText(ConfigManager::inst().GetLanguage(std::string("5")).value_or(""));
  view->_Text_ADsTips->SetText("×3");
}

void UILevelUpPopWindow::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  // Without a current chapter the labels are left as they are, and the window still opens.
  if (ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl()) {
    const int level = chapter->GetLevel();
    view->_Text_CurLevel->SetText("Lv." + std::to_string(level));
    // At level 4 the labels read Lv.4 and Lv.5.
    view->_Text_NextLevel->SetText("Lv." + std::to_string(level + 1));
    // The argument is the reward's multiple: 3 for the video button, matching the ×3 tip set in
    // Init, and 1 for the plain one.
    view->_Text_ADsGetCoin->SetText(ZuHelper::TryStringToString(chapter->GetUpgradeRewardValue(3)));
    view->_Text_CommonGetCoin->SetText(ZuHelper::TryStringToString(chapter->GetUpgradeRewardValue(1)));
  }
  UIBase::Open(param);
}

void UILevelUpPopWindow::Close() {
  UIBase::Close();
  ZuAdsManager::inst().PlayAdsInterstitial(ZuAdsManager::AdsType::Interstitial_CloseUpgradeWindow);
}

// A true result also means that there is a current chapter, which both click handlers rely on when
// they fetch it again without a null check.
bool UILevelUpPopWindow::CanLevelUpNow() {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!chapter) return false;
  // The top level is refused even when IsCanLevelUp agrees: with a maximum of 10, level 10 stops
  // here and level 9 passes.
  if (!chapter->IsCanLevelUp() || chapter->GetLevel() >= chapter->GetLevelMax()) {
    engine::Log::Info("<" + chapter->soleID + "> 当前不能升级！");
    return false;
  }
  return true;
}

void UILevelUpPopWindow::OnClickAdsGet() {
  if (!CanLevelUpNow()) return;
  // Set before Upgrade, since the callback receives only a success flag and reads the chosen way
  // from here.
  isWatchAds = true;
  AttributionEventHelper::TrackEvent(FileName::Attribution_video_view);
  ChapterManager::inst()->GetCurChapterControl()->Upgrade(true, runtime::Handler(this, &UILevelUpPopWindow::UpgradeCallBack));
}

void UILevelUpPopWindow::OnClickCommonGet() {
  if (!CanLevelUpNow()) return;
  isWatchAds = false;
  ChapterManager::inst()->GetCurChapterControl()->Upgrade(false, runtime::Handler(this, &UILevelUpPopWindow::UpgradeCallBack));
}

void UILevelUpPopWindow::UpgradeCallBack(const runtime::Box& done) {
  if (done.AsFlag()) {
    // The reward event is tracked only for a successful upgrade by video; the matching view event
    // was sent at the tap.
    if (isWatchAds) AttributionEventHelper::TrackEvent(FileName::Attribution_get_rewards);
    Close();
    EventManager::inst().Dispatch(EventName::SHOW_REWARD_COIN_EFFECT);
    return;
  }
  UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box("升级失败！"));
}
