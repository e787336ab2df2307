/*
 * Adds a token purchase, time details and a tutor shortcut to the shared offline-earnings flow.
 * Open refreshes the token button and then lets the base parse the parameter, which comes back
 * through ShowAmounts with offlinTime and chapterControl already set. The video and the tokens
 * both pay adsEarning, and the remaining buttons pay commonEarning. Each completed collect ends in
 * this class's Close, which also asks for an interstitial ad.
 */
#include "progression/UIOfflineEarningsPopWindowDrawCard.h"

#include <optional>

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "club/TutorManager.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonEnum.h"
#include "foundation/ZuHelper.h"
#include "platform/ZuAdsManager.h"
#include "runtime/NumberText.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

namespace {
// A key without a text gives an empty label.
std::string Lang(const char* key) { return ConfigManager::inst().GetLanguage(std::string(key)).value_or(""); }
// Replaces the first {0} only; 3 is the length of that placeholder. "Get x{0}" with "3" becomes
// "Get x3", and a text without the placeholder comes back unchanged.
std::string Format0(std::string text, const std::string& value) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}
}  // namespace

UIOfflineEarningsPopWindowDrawCard_View::UIOfflineEarningsPopWindowDrawCard_View(engine::Node* root)
    : UIView(root, "UIOfflineEarningsPopWindowDrawCard") {
  _Tsfm_Top = Node("_Tsfm_Top");
  _Text_Title = Get<engine::Text>("_Tsfm_Top/Image/_Text_Title");
  _Text_Describe_Top = Get<engine::Text>("_Tsfm_Top/_Text_Describe_Top");
  _Text_GetCoinTitle = Get<engine::Text>("_Tsfm_Top/GetCoinBg/_Text_GetCoinTitle");
  _Text_GetCoinValue = Get<engine::Text>("_Tsfm_Top/GetCoinBg/_Text_GetCoinValue");
  _Btn_ADsGetCoin = Get<Button_Zu>("_Tsfm_Top/_Btn_ADsGetCoin");
  _Text_ADsGetCoin = Get<engine::Text>("_Tsfm_Top/_Btn_ADsGetCoin/_Text_ADsGetCoin");
  _Btn_DiamondGetCoin = Get<Button_Zu>("_Tsfm_Top/_Btn_DiamondGetCoin");
  _Img_DiamondGetCoinBg = Get<engine::Image>("_Tsfm_Top/_Btn_DiamondGetCoin/_Img_DiamondGetCoinBg");
  _Img_DiamondGetCoinBg_NoCant = Get<engine::Image>("_Tsfm_Top/_Btn_DiamondGetCoin/_Img_DiamondGetCoinBg_NoCant");
  _Text_DiamondGetCoin = Get<engine::Text>("_Tsfm_Top/_Btn_DiamondGetCoin/Image/_Text_DiamondGetCoin");
  _Text_DiamondGetCoinBtn = Get<engine::Text>("_Tsfm_Top/_Btn_DiamondGetCoin/_Text_DiamondGetCoinBtn");
  _Tsfm_Down = Node("_Tsfm_Down");
  _Text_Describe_CurTime = Get<engine::Text>("_Tsfm_Down/_Text_Describe_CurTime");
  _Text_CurTime = Get<engine::Text>("_Tsfm_Down/_Text_Describe_CurTime/_Text_CurTime");
  _Text_MaxTime = Get<engine::Text>("_Tsfm_Down/ImagMaxTime/_Text_MaxTime");
  _Btn_GetTutor = Get<Button_Zu>("_Tsfm_Down/ImageDescribe_Tutor/_Btn_GetTutor");
  _Text_GetTutor = Get<engine::Text>("_Tsfm_Down/ImageDescribe_Tutor/_Btn_GetTutor/_Text_GetTutor");
  _Text_TypeName = Get<engine::Text>("_Tsfm_Down/ImageDescribe_Tutor/_Text_TypeName");
  _Text_TutorName = Get<engine::Text>("_Tsfm_Down/ImageDescribe_Tutor/_Text_TutorName");
  _Text_TutorDescribe = Get<engine::Text>("_Tsfm_Down/ImageDescribe_Tutor/_Text_TutorDescribe");
  _Btn_CommonGetCoin = Get<Button_Zu>("_Btn_CommonGetCoin");
  _Img_CommonGetCoinBg = Get<engine::Image>("_Btn_CommonGetCoin/_Img_CommonGetCoinBg");
  _Text_CommonGetCoin = Get<engine::Text>("_Btn_CommonGetCoin/_Text_CommonGetCoin");
}

void UIOfflineEarningsPopWindowDrawCard::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIOfflineEarningsPopWindowDrawCard_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  // The texts and listeners below use the widgets directly, so an incomplete view must not get
  // past here.
  if (!view->complete()) return;
  view->_Text_Title->SetText(Lang("41"));
  view->_Text_Describe_Top->SetText(Lang("OfflineTopDescribe"));
  view->_Text_GetCoinTitle->SetText(Lang("OfflineTitleEarning"));
  // One text serves both buttons because the video and the tokens pay the same multiple, taken
  // from the constant the base multiplies by.
  const std::string getTimes = Format0(Lang("OfflineGetBtnContent"), std::to_string(kAdsMultiple));
  view->_Text_ADsGetCoin->SetText(getTimes);
  view->_Text_DiamondGetCoinBtn->SetText(getTimes);
  // The label uses the same constant that DiamondGet checks and subtracts, so the price shown is
  // the price charged.
  view->_Text_DiamondGetCoin->SetText(DiamondGetValue);
  view->_Text_Describe_CurTime->SetText(Lang("OfflineTimeTitle"));
  view->_Text_TypeName->SetText(Lang("9"));
  view->_Text_TutorName->SetText(Lang("tutor:1Name"));
  view->_Text_CommonGetCoin->SetText(Lang("47"));
  view->_Text_GetTutor->SetText(Lang("6"));
  engine::Ref<UIOfflineEarningsPopWindowDrawCard> self = ref<UIOfflineEarningsPopWindowDrawCard>();
  view->_Btn_CommonGetCoin->AddClickListener([self] {
    if (auto* w = self.get()) w->CommonGet();
  });
  view->_Btn_ADsGetCoin->AddClickListener([self] {
    if (auto* w = self.get()) w->AdsGet();
  });
  view->_Btn_DiamondGetCoin->AddClickListener([self] {
    if (auto* w = self.get()) w->DiamondGet();
  });
  view->_Btn_GetTutor->AddClickListener([self] {
    auto* w = self.get();
    if (!w) return;
    // The plain amount is collected first, which also closes this window; the other screen is
    // opened after that.
    w->CommonGet();
    UIManager::inst()->OnOpen(UIType::UIShowOfflineData, UILayer::Centre);
  });
}

// Keeps the button's state and its two backgrounds in step: exactly one background is active,
// chosen by whether the balance covers the price.
void UIOfflineEarningsPopWindowDrawCard::FlushDiamondButton() {
  const bool can = ChapterManager::inst()->IsUseToken(DiamondGetValue);
  view->_Btn_DiamondGetCoin->SetInteractable(can);
  view->_Img_DiamondGetCoinBg->node()->SetActive(can);
  view->_Img_DiamondGetCoinBg_NoCant->node()->SetActive(!can);
}

void UIOfflineEarningsPopWindowDrawCard::Open(const runtime::Box& param) {
  // Needs its own check, since the base tests for initialisation only later and FlushDiamondButton
  // reads the view. Done at each opening because the balance can change between them.
  if (IsInitialised()) FlushDiamondButton();
  UIOfflineEarningsPopWindowBase::Open(param);
}

// The tripled short form is left unnamed because this layout shows only the plain amount; its
// buttons carry the multiple instead.
void UIOfflineEarningsPopWindowDrawCard::ShowAmounts(const std::string& commonShort, const std::string&) {
  view->_Text_GetCoinValue->SetText(commonShort);
  double seconds = 0;
  std::optional<std::string> duration;
  // offlinTime is text from the opening parameter, so it has to parse as a number of seconds and
  // then format as a duration; the label is set only if both work.
  if (runtime::TryParseDouble(offlinTime, seconds) && ZuHelper::TryTimeDoubleToString_Common(seconds, duration) && duration)
    view->_Text_CurTime->SetText(Format0(Lang("OfflineCurTimeDesctibe"), *duration));
  // The limit belongs to the chapter taken at opening; if that is gone, the label is left alone.
  if (auto chapter = chapterControl.lock()) {
    std::optional<std::string> max;
    ZuHelper::TryTimeDoubleToString_Common(chapter->GetOfflinTimeMax(), max);
    // If the limit can't be formatted, the leading text is shown by itself.
    view->_Text_MaxTime->SetText(Lang("20") + max.value_or(""));
  }
  std::optional<std::string> bonus;
  // The bonus is in minutes and the formatter takes seconds, hence the factor: 30 minutes go in as
  // 1800.
  const double minutes = TutorManager::inst().GetValueExtra(TutorManager::ExtraValueType::OffLineOutput).ToDouble();
  ZuHelper::TryTimeDoubleToString_Common(minutes * 60.0, bonus);
  view->_Text_TutorDescribe->SetText(Lang("tutor:1Description") + bonus.value_or(""));
}

// Both checks come before MinusToken, so a refused tap costs no tokens.
void UIOfflineEarningsPopWindowDrawCard::DiamondGet() {
  ChapterManager* chapters = ChapterManager::inst();
  // The balance may have fallen since the window opened, and a second tap must not buy an empty collect.
  if (!chapters->IsUseToken(DiamondGetValue)) {
    engine::Log::Info("<" + chapters->GetToken() + "> 钻石不足 " + DiamondGetValue);
    // Refreshed so that the button shows at once that the balance no longer covers the price.
    FlushDiamondButton();
    return;
  }
  // Collect empties adsEarning, so a second tap after a successful purchase stops here, before any
  // tokens are taken.
  if (adsEarning.empty()) {
    engine::Log::Error(" 传入的离线收益数值不可为空~ ");
    return;
  }
  chapters->MinusToken(DiamondGetValue);
  ZuHelper::GfTack(FileName::GF_EVENT_USE_DIAMOND,
                   {runtime::Box(DiamondGetValue),
                    runtime::Box(static_cast<std::int32_t>(CommonEnum::GF_source_UseDiamondType::OfflineReward)),
                    runtime::Box(std::string()), runtime::Box(ZuHelper::GetCurAccumulativeTime()),
                    runtime::Box(std::string())});
  // Pays the amount the video would: opened with "120:3600", 20 tokens bring 360 coins.
  Collect(true);
  FinishCollect(static_cast<std::int32_t>(CommonEnum::GF_source_OfflineRevenue::UseDiamond));
}

// The base calls this through the virtual Close after the plain and the video collect too, so the
// ad request isn't limited to purchases.
void UIOfflineEarningsPopWindowDrawCard::Close() {
  UIBase::Close();
  ZuAdsManager::inst().PlayAdsInterstitial(ZuAdsManager::AdsType::Interstitial_CloseOfflineWindow);
}
