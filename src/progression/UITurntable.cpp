/*
 * Runs a prize wheel that is spun by watching a rewarded video, plus a gift bag earned by the
 * number of videos watched. OnRunTurntable plays the ad, RunTurntable picks the sector by weight
 * and starts the rotation, and OnSpinEnd has the sector's Item grant its reward. The outcome is
 * therefore settled before the wheel moves. ChapterManager keeps the token pool and the gift bag
 * item keeps the timers and watch count; the window redraws from their events between Open and
 * Close. isCanRunTurntable locks the wheel while it turns.
 */
#include "progression/UITurntable.h"

#include "club/ChapterManager.h"
#include "club/SceneDecorations.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventManager.h"
#include "foundation/TimeHelper.h"
#include "foundation/ZuHelper.h"
#include "platform/AdsManager.h"
#include "platform/AttributionEventHelper.h"
#include "platform/ZuAdsManager.h"
#include "progression/AdsItem_GiftBag.h"
#include "runtime/NumberText.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigTurntable.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

namespace {
// These names must match the areaType texts in the table; a text not listed here fails to parse
// and is logged by Item.
constexpr runtime::EnumNameTable<UITurntable::AreaType, 4> kAreaTypeNames{{
    {UITurntable::AreaType::Default, "Default"}, {UITurntable::AreaType::OutputUp, "OutputUp"},
    {UITurntable::AreaType::ImmediateGet, "ImmediateGet"}, {UITurntable::AreaType::GetPool, "GetPool"}}};

constexpr const char* kHideDot = "yuandian01";
constexpr const char* kShowDot = "yuandian02";
constexpr double kSecondsPerMinute = 60.0;
constexpr double kFullDay = 86400.0;

std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(key); }

// Replaces every {0}, {1} and so on by the argument at that index: "{0}h {1}m" with 1 and 30 gives
// "1h 30m". The search resumes behind the inserted text, so an argument that contains its own mark
// cannot loop for ever.
std::string FormatArgs(std::string text, const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

void SetActiveIfDiffers(engine::Node* n, bool active) {
  if (n && n->activeSelf() != active) n->SetActive(active);
}

// Null when the slot is absent or holds another kind of item; callers test for that.
std::shared_ptr<AdsItem_GiftBag> FindGiftBag() {
  std::shared_ptr<AdsItemBase> slot;
  if (!AdsManager::inst()->GetAdsControlItem(AdsType::GiftBag, slot)) return nullptr;
  return std::dynamic_pointer_cast<AdsItem_GiftBag>(slot);
}

// Drops any fraction, so 2.9 counts as 2. BuildItems and SectorOf both use it, which keeps the
// total and the running sum in agreement.
std::int32_t Weight(const ConfigTurntable* row) { return static_cast<std::int32_t>(row->probabilityValue); }
}  // namespace

std::string EnumName(UITurntable::AreaType value) { return runtime::NameIn(kAreaTypeNames, value); }
template <> std::optional<UITurntable::AreaType> ParseEnum(std::string_view text) {
  return runtime::ParseIn(kAreaTypeNames, text);
}

UITurntable_View::UITurntable_View(engine::Node* root) : UIView(root, "UITurntable") {
  _Tsfm_Window = Node("_Tsfm_Window");
  _Tsfm_Turntable = Node("_Tsfm_Window/Turntable/_Tsfm_Turntable");
  _Anim_DiamondBox = Get<Animator_Zu>("_Tsfm_Window/Turntable/_Anim_DiamondBox");
  _Tsfm_TokenPool = Node("_Tsfm_Window/Turntable/_Anim_DiamondBox/_Tsfm_TokenPool");
  _Text_JackpotValue = Get<engine::Text>("_Tsfm_Window/Turntable/_Anim_DiamondBox/_Tsfm_TokenPool/_Text_JackpotValue");
  _Text_Jackpot = Get<engine::Text>("_Tsfm_Window/Turntable/_Anim_DiamondBox/_Text_Jackpot");
  _ParticleSystem_GetDiamond_Item =
      Get<engine::ParticleSystem>("_Tsfm_Window/Turntable/Effect/_ParticleSystem_GetDiamond_Item");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Window/_Btn_Back");
  _Tsfm_Time = Node("_Tsfm_Window/Down/_Tsfm_Time");
  _Img_Bar = Get<engine::Image>("_Tsfm_Window/Down/_Tsfm_Time/_Img_Bar");
  _Text_Time = Get<engine::Text>("_Tsfm_Window/Down/_Tsfm_Time/_Text_Time");
  _Text_Content_Item1 = Get<engine::Text>("_Tsfm_Window/Down/_Text_Content_Item1");
  _Btn_WatchAds = Get<Button_Zu>("_Tsfm_Window/Down/_Btn_WatchAds");
  _Img_WatchAdsBtnBg = Get<engine::Image>("_Tsfm_Window/Down/_Btn_WatchAds/_Img_WatchAdsBtnBg");
  _Text_CommonGetCoin = Get<engine::Text>("_Tsfm_Window/Down/_Btn_WatchAds/_Text_CommonGetCoin");
  _Text_GiftBagContent = Get<engine::Text>("_Tsfm_Window/Down/DownBg/ContentBg/_Text_GiftBagContent");
  _ParticleSystem_GetDiamond_Pool =
      Get<engine::ParticleSystem>("_Tsfm_Window/Down/DownBg/ContentBg/Effect/_ParticleSystem_GetDiamond_Pool");
  _Tsfm_DownType_WatchAds = Node("_Tsfm_Window/Down/DownBg/_Tsfm_DownType_WatchAds");
  _Text_Content_Item2 = Get<engine::Text>("_Tsfm_Window/Down/DownBg/_Tsfm_DownType_WatchAds/_Text_Content_Item2");
  _Tsfm_WatchNumber_Content = Node("_Tsfm_Window/Down/DownBg/_Tsfm_DownType_WatchAds/_Tsfm_WatchNumber_Content");
  _Tsfm_DownType_Get = Node("_Tsfm_Window/Down/DownBg/_Tsfm_DownType_Get");
  _Btn_GetGiftBag = Get<Button_Zu>("_Tsfm_Window/Down/DownBg/_Tsfm_DownType_Get/_Btn_GetGiftBag");
  _Text_GetGiftBag = Get<engine::Text>("_Tsfm_Window/Down/DownBg/_Tsfm_DownType_Get/_Btn_GetGiftBag/_Text_GetGiftBag");
  _Tsfm_DownType_CD = Node("_Tsfm_Window/Down/DownBg/_Tsfm_DownType_CD");
  _Text_NotWatchAds = Get<engine::Text>("_Tsfm_Window/Down/DownBg/_Tsfm_DownType_CD/_Text_NotWatchAds");
  _Text_WatchAdsNumberCdDate =
      Get<engine::Text>("_Tsfm_Window/Down/DownBg/_Tsfm_DownType_CD/_Text_WatchAdsNumberCdDate");
}

// Replaces the random draw for every wheel window, as the source is shared. An empty function
// brings the random draw back.
void UITurntable::SetDrawSource(DrawSource source) { TurntableDraw::inst().source = std::move(source); }

// Walks the rows with a running sum and takes the first one whose sum exceeds r. With weights 10,
// 30 and 60, r = 9 gives the first row, 10 the second and 40 the third. An r at or beyond the
// total, or an empty list, gives sector 0.
std::int32_t UITurntable::SectorOf(const std::vector<const ConfigTurntable*>& rows, std::int32_t r) {
  std::int32_t total = 0;
  for (const ConfigTurntable* row : rows) {
    total += Weight(row);
    if (r < total) return row->areaIndex;
  }
  return 0;
}

// ---- Item ----

UITurntable::Item::Item(engine::Node* node, const ConfigTurntable* row) : config(row) {
  if (node) transform = node->ref();
  auto parsed = ParseEnum<AreaType>(row->areaType);
  if (!parsed) {
    engine::Log::Error("<" + row->areaType + "> 转化 Enum 类型失败！！");
    return;
  }
  type = *parsed;
  // Sectors are 45 degrees apart and the wheel turns backwards to reach them, so index 3 ends at
  // -135.
  endValues = engine::Vector3{0, 0, -45.0f * static_cast<float>(row->areaIndex)};
  engine::Node* textNode = node ? node->Find("Text") : nullptr;
  textName = textNode ? textNode->GetComponent<engine::Text>() : nullptr;
  if (!textName) {
    engine::Log::Error("<" + EnumName(type) + ">没有找到转盘下的text");
    return;
  }
  textName->SetText(FormatArgs(Lang(row->languageKey), {runtime::GeneralText(row->targetValue)}));
  engine::Node* iconNode = node->Find("ImageIcon");
  icon = iconNode ? iconNode->GetComponent<engine::Image>() : nullptr;
  if (!icon) return;
  const char* sprite = type == AreaType::OutputUp ? "icon_time"
                       : type == AreaType::ImmediateGet ? "icon_zuanshi"
                       : type == AreaType::GetPool ? "sanjiaoxing" : nullptr;
  // The native size is applied only after the sprite was set, since it follows from the sprite.
  if (sprite && ZuHelper::SetUISprite(icon, sprite)) icon->SetNativeSize();
}

// Grants the reward of this sector, reports the spin and feeds the pool, in that order. showEffect
// tells the caller whether to play the diamond particles; it is true for the pool and the
// immediate reward.
void UITurntable::Item::OnClick(CommonEnum::GF_source_Turntable source, bool& showEffect) {
  showEffect = false;
  ChapterManager* chapters = ChapterManager::inst();
  chapters->AddTurntableTotalNumber();
  auto rewardType = CommonEnum::GF_GetRewardType_Turntable::OutputUp;
  std::int32_t amount = 0;
  float minutes = 0;
  switch (type) {
    case AreaType::GetPool:
      // Read before the pool is paid out, so the report carries the amount that was in it.
      amount = static_cast<std::int32_t>(chapters->GetTokenPoolValue());
      chapters->GetRewardTokenPool();
      showEffect = true;
      rewardType = CommonEnum::GF_GetRewardType_Turntable::GetPool;
      break;
    case AreaType::ImmediateGet:
      amount = static_cast<std::int32_t>(config->targetValue);
      chapters->AddToken(std::to_string(amount), CommonEnum::GF_source_GetDiamond::Turntable, std::nullopt, false);
      showEffect = true;
      rewardType = CommonEnum::GF_GetRewardType_Turntable::ImmediateGet;
      break;
    case AreaType::OutputUp:
      // The table gives minutes and the gift bag takes seconds: 30 becomes 1800. With no gift bag
      // the time is not added, though the spin is still reported.
      if (auto bag = FindGiftBag()) bag->OnActive(config->targetValue * kSecondsPerMinute);
      minutes = config->targetValue;
      break;
    default: break;
  }
  // The spin counter was raised at the top, so the number sent includes this spin.
  ZuHelper::GfTack("spinResult", {runtime::Box(chapters->GetTurntableTotalNumber()),
                                  runtime::Box(static_cast<std::int32_t>(source)),
                                  runtime::Box(static_cast<std::int32_t>(rewardType)), runtime::Box(amount),
                                  runtime::Box(minutes)});
  // The column holds tokens as a whole number, whatever fraction the cell carries.
  chapters->AddTokenPool(static_cast<std::int32_t>(config->accumulateValue));
}

// ---- Window ----

void UITurntable::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UITurntable_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  engine::Ref<UITurntable> self = ref<UITurntable>();
  view->_Btn_Back->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
  view->_Btn_WatchAds->AddClickListener([self] {
    if (auto* w = self.get()) w->OnRunTurntable();
  });
  view->_Btn_GetGiftBag->AddClickListener([self] {
    if (auto* w = self.get()) w->GetReward_WatchAdsMaxNumber();
  });
  view->_Text_Content_Item1->SetText(Lang("44"));
  view->_Text_Content_Item2->SetText(FormatArgs(Lang("45"), {std::to_string(giftBagAdsMaxCount)}));
  view->_Text_NotWatchAds->SetText(Lang("46"));
  view->_Text_GetGiftBag->SetText(Lang("47"));
  view->_Text_CommonGetCoin->SetText(Lang("48"));
  watchNumber_ContentList.clear();
  engine::Node* dots = view->_Tsfm_WatchNumber_Content;
  // Child order is kept, as DrawWatchesNumber lights the dots from the front of this list.
  // Children without an image are passed over.
  for (std::size_t i = 0; i < dots->childCount(); ++i)
    if (auto* img = dots->GetChild(i)->GetComponent<engine::Image>()) watchNumber_ContentList.push_back(img);
}

// Runs once per window and needs a complete view. It also adds up the weights that form the range
// of the draw.
void UITurntable::BuildItems() {
  if (built_) return;
  built_ = true;
  rows_ = ConfigTurntable::Lis(configLanguageKey_prefix);
  randomAreaIndexMax = 0;
  for (const ConfigTurntable* row : rows_) {
    randomAreaIndexMax += Weight(row);
    // areaIndex serves as child position on the wheel and as key in items, so the prefab's
    // children must be in table order. If two rows share an index, the later one replaces the item
    // while both weights stay in the total.
    engine::Node* sector = view->_Tsfm_Turntable->GetChild(static_cast<std::size_t>(row->areaIndex));
    items.insert_or_assign(row->areaIndex, Item(sector, row));
  }
}

// Accepts the source as an enum or as a plain integer; any other parameter keeps the source of the
// previous open. Without a gift bag item the window opens but skips the subscriptions and the
// redraws below.
void UITurntable::Open(const runtime::Box& param) {
  if (param.IsEnum<CommonEnum::GF_source_Turntable>()) {
    onClickType = param.AsEnum<CommonEnum::GF_source_Turntable>();
  } else if (param.kind() == runtime::Box::Kind::Int) {
    onClickType = static_cast<CommonEnum::GF_source_Turntable>(param.AsInt());
  }
  if (usable_) BuildItems();
  UIBase::Open(param);
  if (!usable_) return;
  // A spin still turning keeps the wheel locked, even across closing and reopening.
  isCanRunTurntable = !rotation_.IsActive();
  adsItem = FindGiftBag();
  if (!adsItem) return;
  const std::string target = runtime::GeneralText(adsItem->GetTargetValue());
  if (view->_Text_GiftBagContent->DrawnText() != target) view->_Text_GiftBagContent->SetText(target);
  Subscribe();
  // The first draw uses the same methods as the events, so later updates look no different from
  // the opening state.
  RefreshTokenPool(runtime::Box(ChapterManager::inst()->GetTokenPoolValue()));
  RefreshActiveTime(runtime::Box(adsItem->GetSurplusActiveTime()));
  RefreshAdsWatchesNumber();
}

// Adding and removing both take their handlers from these three functions, so the two sides always
// name the same object and method.
runtime::Handler UITurntable::PoolHandler() { return runtime::Handler(this, &UITurntable::RefreshTokenPool); }
runtime::Handler UITurntable::ActiveTimeHandler() { return runtime::Handler(this, &UITurntable::RefreshActiveTime); }
runtime::Handler UITurntable::WatchesHandler() {
  return runtime::Handler(this, &UITurntable::RefreshAdsWatchesNumber);
}

// Clears an earlier subscription first, so opening twice does not register the handlers twice. The
// two event keys come from the gift bag item and are stored, so that Unsubscribe removes exactly
// what was added even after adsItem has been replaced.
void UITurntable::Subscribe() {
  Unsubscribe();
  activeTimeEvent_ = adsItem->GetEventKey_ActiveTime();
  watchesEvent_ = adsItem->GetEventKey_RefreshWatchNumer();
  EventManager& events = EventManager::inst();
  events.AddListener(EventName::REFRESH_DATA_PLAYER_TOKEN_POOL, PoolHandler());
  events.AddListener(activeTimeEvent_, ActiveTimeHandler());
  events.AddListener(watchesEvent_, WatchesHandler());
  subscribed_ = true;
}

void UITurntable::Unsubscribe() {
  if (!subscribed_) return;
  EventManager& events = EventManager::inst();
  events.RemoveListener(EventName::REFRESH_DATA_PLAYER_TOKEN_POOL, PoolHandler());
  events.RemoveListener(activeTimeEvent_, ActiveTimeHandler());
  events.RemoveListener(watchesEvent_, WatchesHandler());
  subscribed_ = false;
}

// Pauses both countdowns but leaves the rotation alone, so a spin begun before closing can still
// finish and pay out.
void UITurntable::Close() {
  Unsubscribe();
  TimeHelper::inst()->PauseTime(timeKey_DoubleAds);
  TimeHelper::inst()->PauseTime(timeKey_WatchCD);
  UIBase::Close();
}

// A tap during a spin shows a tip and plays no ad. The lock is taken in RunTurntable, so the wheel
// stays unlocked until the ad's callback arrives.
void UITurntable::OnRunTurntable() {
  if (!isCanRunTurntable) {
    UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box(Lang("50")));
    return;
  }
  AttributionEventHelper::TrackEvent("video_view");
  engine::Ref<UITurntable> self = ref<UITurntable>();
  ZuAdsManager::inst().PlayAdsRewardVideo(
      "TurntableAmassToken", ZuAdsManager::AdsType::TurntableAmassToken,
      runtime::Handler::Bound(*this, [self](const runtime::Box&) {
        if (auto* w = self.get()) w->RunTurntable();
      }),
      {}, {});
}

// Chooses the sector and starts the rotation; the reward waits for OnSpinEnd. BuildItems is
// repeated here because the rows and the total must exist before the draw, and it returns at once
// if they do.
void UITurntable::RunTurntable() {
  if (!usable_) return;
  BuildItems();
  isCanRunTurntable = false;
  std::int32_t sector = 0;
  if (ChapterManager::inst()->IsEnforcementGetTokenPool()) {
    // When the pool is enforced, sector 7 is taken directly and neither the weights nor a scripted
    // source have a say.
    sector = 7;
  } else {
    const DrawSource& scripted = TurntableDraw::inst().source;
    const std::int32_t r = scripted ? scripted(randomAreaIndexMax)
                                    : engine().Random().Range(0, randomAreaIndexMax);
    sector = SectorOf(rows_, r);
  }
  auto it = items.find(sector);
  // Five full turns are added to the sector's angle: index 3 ends at 1800 - 135 = 1665, which
  // leaves the wheel at the same position as -135. An unknown sector stops at the zero position.
  const float endZ = (it != items.end() ? it->second.endValues.z : 0.0f) + 360.0f * 5;
  engine::Node* wheel = view->_Tsfm_Turntable;
  // The tween starts from 0, so the wheel is set back to that angle first.
  wheel->localRotation = engine::Quaternion();
  engine::Ref<engine::Node> wheelRef = wheel->ref();
  engine::Ref<UITurntable> self = ref<UITurntable>();
  rotation_.Kill();
  // The setter holds the wheel's Ref and the completion holds the window's, and each is tested
  // when called, so a node or window that has gone is skipped.
  rotation_ = engine().tweens()
                  .Float(0.0f, endZ, runTurntableDuration,
                         [wheelRef](float z) {
                           if (engine::Node* n = wheelRef.get()) n->localRotation = engine::Quaternion::Euler(0, 0, z);
                         })
                  .OnComplete([self, sector] {
                    if (auto* w = self.get()) w->OnSpinEnd(sector);
                  });
}

// Pays the reward, starts the box animation, unlocks the wheel and counts the watched video. A
// sector without an item pays nothing but still does the rest, so the wheel cannot stay locked.
void UITurntable::OnSpinEnd(std::int32_t areaIndex) {
  AttributionEventHelper::TrackEvent("get_rewards");
  bool showEffect = false;
  if (auto it = items.find(areaIndex); it != items.end()) it->second.OnClick(onClickType, showEffect);
  if (showEffect && !view->_ParticleSystem_GetDiamond_Item->isPlaying()) view->_ParticleSystem_GetDiamond_Item->Play();
  Animator_Zu* box = view->_Anim_DiamondBox;
  box->onComplete = nullptr;
  // Set before the trigger, so the pool value is sent out again on the animation's updates and the
  // label follows it. It goes through the event, which means other listeners hear it as well.
  box->onUpdate = runtime::Handler::Lambda([](const runtime::Box&) {
    EventManager::inst().Dispatch(EventName::REFRESH_DATA_PLAYER_TOKEN_POOL,
                                  runtime::Box(ChapterManager::inst()->GetTokenPoolValue()));
  });
  box->SetTrigger(animName_GetDiamond);
  isCanRunTurntable = true;
  // adsItem may be empty if Open found no gift bag; the slot is then looked up once more so the
  // view still counts.
  if (auto bag = adsItem ? adsItem : FindGiftBag()) bag->OnAddNumber_WatchNumber();
}

// Turns the number into text and then into its display form. On failure the label keeps its last
// value. The layout is rebuilt because the new text may differ in width.
void UITurntable::RefreshTokenPool(const runtime::Box& payload) {
  const std::string value = runtime::GeneralText(payload.AsDouble());
  std::string shown;
  if (!ZuHelper::TryStringToString(value, shown)) {
    engine::Log::Error("<" + value + "> 转化失败！");
    return;
  }
  view->_Text_JackpotValue->SetText(shown);
  ZuHelper::ForceRebuildLayoutImmediate(view->_Tsfm_TokenPool);
}

// Starts a countdown when time is left, with DrawActiveTime as the tick handler. The direct call
// at the end draws the current value at once, and is the only draw when t is zero or less.
void UITurntable::RefreshActiveTime(const runtime::Box& payload) {
  const double t = payload.AsDouble();
  if (t > 0) {
    engine::Ref<UITurntable> self = ref<UITurntable>();
    TimeHelper::inst()->PlayTime(timeKey_DoubleAds, t, runtime::Handler::Lambda([](const runtime::Box&) {}), false,
                                 runtime::Handler::Bound(*this, [self](const runtime::Box& left) {
                                   if (auto* w = self.get()) w->DrawActiveTime(left.AsDouble());
                                 }));
  }
  DrawActiveTime(t);
}

void UITurntable::DrawActiveTime(double t) {
  if (t > 0) {
    // The bar shows the share of the maximum: 5400 of 21600 fills a quarter. The fixed value
    // stands in when there is no gift bag item.
    const double cap = adsItem ? adsItem->GetMaxActiveTime() : 21600.0;
    view->_Img_Bar->SetFillAmount(static_cast<float>(t / cap));
    std::optional<std::string> shown;
    ZuHelper::TryTimeDoubleToString_Common(t, shown);
    view->_Text_Time->SetText(shown.value_or(""));
    return;
  }
  view->_Img_Bar->SetFillAmount(0);
  view->_Text_Time->SetText(FormatArgs(Lang("49"), {"0", "0"}));
}

// Gives hours and minutes and drops the seconds: 5400 reads as 1 and 30. Whole days are cut off
// first, so 90000 becomes 3600 and reads as 1 and 0.
std::string UITurntable::CdDateText(double seconds) {
  const auto whole = static_cast<std::int64_t>(seconds) % static_cast<std::int64_t>(kFullDay);
  return FormatArgs(Lang("49"), {std::to_string(whole / 3600), std::to_string((whole / 60) % 60)});
}

// Same pattern as RefreshActiveTime, but for the waiting time between gift bags, under its own
// timer key so the two countdowns do not disturb each other.
void UITurntable::RefreshAdsWatchesNumber() {
  if (!adsItem) return;
  const double c = adsItem->GetSurplusCDTime();
  if (c > 0) {
    engine::Ref<UITurntable> self = ref<UITurntable>();
    TimeHelper::inst()->PlayTime(timeKey_WatchCD, c, runtime::Handler::Lambda([](const runtime::Box&) {}), false,
                                 runtime::Handler::Bound(*this, [self](const runtime::Box& left) {
                                   if (auto* w = self.get()) w->DrawWatchesNumber(left.AsDouble());
                                 }));
  }
  DrawWatchesNumber(c);
}

// Picks one of three panels, with the cooldown ahead of a claimable reward and the dots last. It
// is called from the timer as well as from events, so it skips sprites and nodes that are already
// right.
void UITurntable::DrawWatchesNumber(double c) {
  if (!adsItem) return;
  enum class Panel { WatchAds, Get, CD } panel = Panel::WatchAds;
  if (c > 0) {
    panel = Panel::CD;
    view->_Text_WatchAdsNumberCdDate->SetText(CdDateText(c));
  } else if (adsItem->IsCanGetReward_WatchNumber()) {
    panel = Panel::Get;
  } else {
    // Counts within the current round: if the maximum were 5, 7 watches would give 2 and light the
    // dots at index 0 and 1.
    const int n = adsItem->GetWatchNumber() % giftBagAdsMaxCount;
    for (std::size_t i = 0; i < watchNumber_ContentList.size(); ++i) {
      engine::Image* dot = watchNumber_ContentList[i];
      const char* sprite = static_cast<int>(i) + 1 <= n ? kShowDot : kHideDot;
      if (dot->spriteName() != sprite) ZuHelper::SetUISprite(dot, sprite);
    }
  }
  SetActiveIfDiffers(view->_Tsfm_DownType_WatchAds, panel == Panel::WatchAds);
  SetActiveIfDiffers(view->_Tsfm_DownType_Get, panel == Panel::Get);
  SetActiveIfDiffers(view->_Tsfm_DownType_CD, panel == Panel::CD);
}

// Claims the gift bag and plays the effect if it is not already running. The panels are not
// touched here; they change through RefreshAdsWatchesNumber.
void UITurntable::GetReward_WatchAdsMaxNumber() {
  if (!adsItem) return;
  adsItem->GetReward_WatchNumber();
  if (!view->_ParticleSystem_GetDiamond_Pool->isPlaying()) view->_ParticleSystem_GetDiamond_Pool->Play();
}
