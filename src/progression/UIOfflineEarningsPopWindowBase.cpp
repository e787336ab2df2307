/*
 * Turns the opening text into a plain and a tripled amount, and pays one of them to the chapter
 * that was current at opening. Open parses and stores the amounts, and the subclass shows them
 * through ShowAmounts. CommonGet pays straight away, while AdsGet pays from the video's completion
 * callback. Collect empties both amounts before paying, and the tracking calls around it report
 * each stage with the offline time.
 */
#include "progression/UIOfflineEarningsPopWindowBase.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "foundation/CommonEnum.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "platform/AttributionEventHelper.h"
#include "platform/ZuAdsManager.h"
#include "runtime/Decimal.h"

using runtime::Box;
using Source = CommonEnum::GF_source_OfflineRevenue;

void UIOfflineEarningsPopWindowBase::ClearAmounts() {
  commonEarning.clear();
  adsEarning.clear();
  offlinTime.clear();
}

void UIOfflineEarningsPopWindowBase::Open(const Box& param) {
  // Cleared ahead of every early return, so a failed opening can't leave the amounts of an earlier
  // one to be collected.
  ClearAmounts();
  if (!IsInitialised()) return;
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!chapter) {
    chapterControl.reset();
    engine::Log::Error(" 没有找到当前的场景控制类 !!!");
    return;
  }
  // Held weakly: the window doesn't keep the chapter alive, and Collect checks that it still
  // exists.
  chapterControl = chapter->weak_from_this();
  // Opened before the text is read, so a bad parameter still gives an open window, with both
  // amounts empty.
  UIBase::Open(param);
  std::string text = param.IsNull() ? std::string() : param.ToString();
  const auto colon = text.find(':');
  if (!text.empty() && colon == std::string::npos) {
    engine::Log::Error("<" + text + "> 离线收益参数缺少 ':' !!!");
    text.clear();
  }
  if (text.empty()) {
    engine::Log::Error(" 传入的值为空，不算做正确的离线收益值 !!!");
    return;
  }
  const std::string amount = text.substr(0, colon);
  const std::string rest = text.substr(colon + 1);
  // For "120:3600" amount is "120" and offlinTime "3600". Anything after a second colon is cut
  // off; without one, find gives npos and substr takes the whole rest.
  offlinTime = rest.substr(0, rest.find(':'));
  TrackRevenue(static_cast<std::int32_t>(Source::PopUp));
  runtime::Decimal plain, tripled;
  std::string commonShort, adsShort;
  // The order matters: plain must be parsed before it is multiplied, and tripled computed before
  // it is shortened. Nothing is stored until all four steps succeed, so 120 yields "120" and "360"
  // together or neither.
  if (!runtime::Decimal::TryParse(amount, plain) ||
      runtime::Decimal::Multiply(plain, runtime::Decimal(kAdsMultiple), tripled) != runtime::DecimalStatus::Ok ||
      !ZuHelper::TryStringToString(amount, commonShort) ||
      !ZuHelper::TryStringToString(tripled.ToString(), adsShort)) {
    engine::Log::Error(" 收益值转化失败 <" + amount + ">!!!");
    return;
  }
  commonEarning = amount;
  adsEarning = tripled.ToString();
  ShowAmounts(commonShort, adsShort);
}

void UIOfflineEarningsPopWindowBase::TrackRevenue(std::int32_t source) {
  ZuHelper::GfTack(FileName::GF_EVENT_OFFLINE_REVENUE, {Box(source), Box(offlinTime)});
}

void UIOfflineEarningsPopWindowBase::Collect(bool ads) {
  const std::string amount = ads ? adsEarning : commonEarning;
  // Emptied before paying: a second tap while the window shrinks closed pays nothing.
  commonEarning.clear();
  // offlinTime is kept, because TrackRevenue still sends it after the collect.
  adsEarning.clear();
  std::shared_ptr<ChapterControl> chapter = chapterControl.lock();
  if (!chapter) {
    engine::Log::Error(" 没有找到当前的场景控制类 !!!");
    return;
  }
  chapter->GetOfflineEarning(ads ? OfflineEarningType::Ads : OfflineEarningType::Common, amount);
}

void UIOfflineEarningsPopWindowBase::FinishCollect(std::int32_t source) {
  // Close is virtual, so this runs the concrete window's own closing steps.
  Close();
  EventManager::inst().Dispatch(EventName::SHOW_REWARD_COIN_EFFECT);
  TrackRevenue(source);
}

void UIOfflineEarningsPopWindowBase::CommonGet() {
  Collect(false);
  FinishCollect(static_cast<std::int32_t>(Source::OnClickDefault));
}

void UIOfflineEarningsPopWindowBase::AdsGet() {
  AttributionEventHelper::TrackEvent(FileName::Attribution_video_view);
  TrackRevenue(static_cast<std::int32_t>(Source::OnClickWatchAds));
  // The tripled amount is paid only in this callback. Until it runs both amounts stay in place, so
  // starting a video doesn't use up the plain collect.
  runtime::Handler complete = runtime::Handler::Bound(*this, [this](const Box&) {
    AttributionEventHelper::TrackEvent(FileName::Attribution_get_rewards);
    Collect(true);
    TrackRevenue(static_cast<std::int32_t>(Source::WatchAdsComplete));
    Close();
    EventManager::inst().Dispatch(EventName::SHOW_REWARD_COIN_EFFECT);
  });
  ZuAdsManager::inst().PlayAdsRewardVideo("OffLineReceive", ZuAdsManager::AdsType::OffLineReceive, complete, {}, {});
}
