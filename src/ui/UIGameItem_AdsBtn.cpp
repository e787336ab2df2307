/*
 * Runs one ad offer from its button to the reward. The slot object from AdsManager decides whether
 * the offer stands, and FlushUI copies that state onto the nodes. A tap fills a UIAdsTipsInfo and
 * opens the confirmation window, whose confirm handler either grants the reward at once or plays a
 * video whose completion grants it. Handlers made by Through find the button again by its slot
 * type, so they do nothing once the screen is gone.
 */
#include "ui/UIGameItem_AdsBtn.h"

#include <utility>

#include "engine/Log.h"
#include "foundation/CommonEnum.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "platform/AttributionEventHelper.h"
#include "progression/AdsItemBase.h"
#include "progression/GuideManager.h"
#include "progression/AdsItem_DirectGetCoinOrToken.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIAdsTipsInfo.h"
#include "ui/UIGame.h"
#include "ui/UIManager.h"

namespace {
// A key with no text comes back as itself, so a missing entry shows up on screen as its number
// instead of as a blank.
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(key); }

// Replaces the first {0} and leaves later ones alone: "{0} s" with "30" gives "30 s". A pattern
// without the mark is returned unchanged.
std::string FormatFirst(std::string pattern, const std::string& value) {
  if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
  return pattern;
}
}  // namespace

// A null node or a missing Button_Zu is tolerated and leaves the fields empty. Without a slot
// object the constructor logs and stops before subscribing, and IsShowing then stays false.
UIGameItem_AdsBtn::UIGameItem_AdsBtn(UIGame& owner, AdsType t, engine::Node* node) : type(t), owner_(owner) {
  if (node) {
    transform = node->ref();
    if (engine::Node* mask = node->Find("ImgBtnBg_mask")) effectObj = mask->ref();
    button = node->GetComponent<Button_Zu>();
  }
  if (button) {
    engine::Ref<UIGame> screen = owner.ref<UIGame>();
    const AdsType slot = type;
    // Captures the slot type and a screen reference instead of this, so the click never goes
    // through a stale button pointer.
    button->AddClickListener([screen, slot] {
      if (UIGame* g = screen.get())
        if (auto* b = g->GetAdsBtn(slot)) b->OnClick();
    });
  }
  if (!AdsManager::inst()->GetAdsControlItem(type, adsItemBase) || !adsItemBase) {
    engine::Log::Error(" <" + EnumName(type) + "> 没有找到这个广告类！");
    return;
  }
  EventManager::inst().AddListener(adsItemBase->GetEventKey_RefreshUI(), Through(&UIGameItem_AdsBtn::FlushUI, 1));
}

runtime::Handler UIGameItem_AdsBtn::Through(void (UIGameItem_AdsBtn::*op)(const runtime::Box&), int which) {
  engine::Ref<UIGame> screen = owner_.ref<UIGame>();
  const AdsType slot = type;
  // Tagged by slot and operation, so the same subscription made twice is refused.
  const std::uintptr_t tag = (static_cast<std::uintptr_t>(slot) << 4) | static_cast<std::uintptr_t>(which);
  return runtime::Handler::Bound(
      owner_,
      [screen, slot, op](const runtime::Box& b) {
        if (UIGame* g = screen.get())
          if (auto* btn = g->GetAdsBtn(slot)) (btn->*op)(b);
      },
      tag);
}

bool UIGameItem_AdsBtn::IsShowing() const { return adsItemBase && adsItemBase->GetCurAdsState() == AdsState::Show; }

// Asks the slot through RefreshAdsState, while IsShowing reads its current state. Once the whole
// guide is complete the answer is false without that call. The seconds are required by the
// signature and not used.
bool UIGameItem_AdsBtn::IsOfferedByTutorial() const {
  if (!adsItemBase || GuideManager::inst()->IsCompleteAllGuide()) return false;
  double seconds = 0;
  return adsItemBase->RefreshAdsState(seconds) == AdsState::Show;
}

void UIGameItem_AdsBtn::FlushUI(const runtime::Box&) {
  const bool show = IsShowing();
  if (engine::Node* n = transform.get(); n && n->activeSelf() != show) n->SetActive(show);
  if (engine::Node* e = effectObj.get(); e && e->activeSelf() != show) e->SetActive(show);
  // Sent on each flush while the speed-up shows, not just when it appears.
  if (show && type == AdsType::SpeedUp) EventManager::inst().Dispatch(EventName::ACTIVE_GUIDE);
}

// The coin-or-token offer has two placements, so the slot's money type is read at the moment of
// the call. A slot of another class, or one with neither money type, falls back to Default.
ZuAdsManager::AdsType UIGameItem_AdsBtn::GetVideoAdsType() {
  switch (type) {
    case AdsType::DirectGetCoinOrToken: {
      auto* slot = dynamic_cast<AdsItem_DirectGetCoinOrToken*>(adsItemBase.get());
      const CommonEnum::MoneyType money = slot ? slot->GetCurMoneyType() : CommonEnum::MoneyType::Default;
      if (money == CommonEnum::MoneyType::Coin) return ZuAdsManager::AdsType::DirectGetCoin;
      if (money == CommonEnum::MoneyType::Token) return ZuAdsManager::AdsType::DirectGetToken;
      return ZuAdsManager::AdsType::Default;
    }
    case AdsType::ExpUp: return ZuAdsManager::AdsType::ExpUp;
    case AdsType::SpeedUp: return ZuAdsManager::AdsType::SpeedUp;
    default: return ZuAdsManager::AdsType::Default;
  }
}

void UIGameItem_AdsBtn::OnClick() {
  // The slot may have left its offer while the screen still showed the button.
  openedByTutorial_ = !IsShowing() && IsOfferedByTutorial();
  if (!IsShowing() && !openedByTutorial_) {
    FlushUI();
    return;
  }
  auto info = std::make_shared<UIAdsTipsInfo>();
  info->type = type;
  info->CallBackSucceedBtn = Through(&UIGameItem_AdsBtn::CallBackSucceedBtn, 2);
  info->CallBackCloseBtn = Through(&UIGameItem_AdsBtn::CallBackCloseBtn, 3);
  info->rewardIcon = adsItemBase->GetCurRewardIconName().value_or("");
  info->moneyName = adsItemBase->GetCurMoneyName().value_or("");
  info->moneyValue = ZuHelper::TryStringToString(adsItemBase->GetRewardValue());
  // With no Active entry in the time table the duration stays 0, and the text is built with that.
  double active = 0;
  if (auto it = adsItemBase->GetTimeDic().find(AdsState::Active); it != adsItemBase->GetTimeDic().end())
    active = it->second;
  info->time = FormatFirst(Lang("65"), runtime::Box(active).ToString());
  switch (type) {
    case AdsType::ExpUp:
      info->icon = "icon_guanggao2";
      info->titleContent = Lang("60");
      info->centreContent = Lang("57");
      info->adsTypeName = Lang("53");
      break;
    case AdsType::SpeedUp:
      info->icon = "icon_guanggao3";
      info->titleContent = Lang("59");
      info->centreContent = Lang("56");
      info->adsTypeName = Lang("52");
      break;
    case AdsType::DirectGetCoinOrToken:
      info->icon = "icon_guanggao1";
      info->titleContent = Lang("58");
      info->centreContent = Lang("55");
      break;
    default: break;
  }
  UIManager::inst()->OnOpen(UIType::UIAdsTips, UILayer::Centre, runtime::Box::Of(info));
}

void UIGameItem_AdsBtn::CallBackSucceedBtn(const runtime::Box& isCompleteAllGuide) {
  // The offer can run out while the confirmation stays open: then nothing is granted.
  const bool byTutorial = std::exchange(openedByTutorial_, false);
  if (!IsShowing() && !byTutorial) {
    FlushUI();
    UIManager::inst()->OnClose(UIType::UIAdsTips);
    return;
  }
  AttributionEventHelper::TrackEvent(FileName::Attribution_video_view);
  // A false flag grants the reward with no video and closes the window here. Otherwise the window
  // stays open during the video and CallBackVideoClose closes it.
  if (!isCompleteAllGuide.AsFlag()) {
    CallBackVideoComplete();
    UIManager::inst()->OnClose(UIType::UIAdsTips);
    return;
  }
  const ZuAdsManager::AdsType placement = GetVideoAdsType();
  ZuAdsManager::inst().PlayAdsRewardVideo(ZuAdsManager::EnumName(placement), placement,
                                          Through(&UIGameItem_AdsBtn::CallBackVideoComplete, 4),
                                          Through(&UIGameItem_AdsBtn::CallBackVideoStart, 5),
                                          Through(&UIGameItem_AdsBtn::CallBackVideoClose, 6));
}

// Shared by the direct grant and the finished video. It leaves the window alone, since each path
// closes it in its own place.
void UIGameItem_AdsBtn::CallBackVideoComplete(const runtime::Box&) {
  if (adsItemBase) adsItemBase->OnActive(-1);
  AttributionEventHelper::TrackEvent(FileName::Attribution_get_rewards);
}

void UIGameItem_AdsBtn::CallBackVideoClose(const runtime::Box&) { UIManager::inst()->OnClose(UIType::UIAdsTips); }

void UIGameItem_AdsBtn::CallBackCloseBtn(const runtime::Box&) {
  if (adsItemBase) adsItemBase->OnClose();
}
