/*
 * Drives the main game screen: the counters, level button, feature buttons, reward effects and two
 * groups of child buttons. Init binds the view and wires clicks once; Open draws the current state
 * and subscribes to events, and Close removes those subscriptions. Between the two, the Refresh
 * methods take boxed values and write the widgets, in many places only when something differs.
 * Child buttons are created on first use and then reused. The level button rests on isCanLevelUp,
 * which RefreshDataPlayerLevel computes and OnClickLevelUp checks again.
 */
#include "ui/UIGame.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AbTest.h"
#include "foundation/CommonEnum.h"
#include "foundation/EventManager.h"
#include "foundation/TimeHelper.h"
#include "foundation/ZuHelper.h"
#include "minigame/MiniGamesManager.h"
#include "progression/AdsItemBase.h"
#include "runtime/NumberText.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIGameItem_AdsBtn.h"
#include "ui/UIGameItem_ChapterAttributeBtn.h"
#include "ui/UIGameTopObjComponent.h"

namespace {
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(key); }
// Can be null, so callers test it; it is asked anew each time because the current chapter can
// change.
ChapterControl* Current() { return ChapterManager::inst()->GetCurChapterControl(); }

constexpr const char* kTopLeft = "_Tsfm_Top/Container/_GO_TopContainerLeft";
constexpr const char* kTopMiddle = "_Tsfm_Top/Container/_GO_TopContainerMiddle";
constexpr const char* kLevelBtn = "_Tsfm_Top/Container/Right/_Btn_LevelUp";
constexpr const char* kTopLeftGroup = "_Tsfm_Top/_Tsfm_TopLeft";
constexpr const char* kDownRight = "_Tsfm_Down/DownRight";
constexpr const char* kGift = "_Tsfm_Down/DownRight/_Tsfm_ADs2Mulriple";

// Joins a base path and the rest with a slash: kGift with "_Btn_ADs2Mulriple" gives the path of
// that button below the gift node.
std::string P(const char* base, const char* rest) { return std::string(base) + "/" + rest; }
}  // namespace

UIGame_View::UIGame_View(engine::Node* root) : UIView(root, "UIGame") {
  _Tsfm_Top = Node("_Tsfm_Top");
  _GO_TopContainerLeft = Node(kTopLeft);
  _Text_TopLeftNumber = Get<engine::Text>(P(kTopLeft, "_Text_TopLeftNumber"));
  _Btn_TopLeftBtn = Get<Button_Zu>(P(kTopLeft, "_Btn_TopLeftBtn"));
  _GO_Effect_GetDiamond_Wind = Node(P(kTopLeft, "_GO_Effect_GetDiamond_Wind"));
  _GO_TopContainerMiddle = Node(kTopMiddle);
  _Text_TopMiddleNumber = Get<engine::Text>(P(kTopMiddle, "_Text_TopMiddleNumber"));
  _Btn_LevelUp = Get<Button_Zu>(kLevelBtn);
  _Img_TopRight_Bar = Get<engine::Image>(P(kLevelBtn, "Image_Bg/_Img_TopRight_Bar"));
  _Text_TopRight_LevelNumber = Get<engine::Text>(P(kLevelBtn, "_Text_TopRight_LevelNumber"));
  _Img_Red_LevelUp = Get<engine::Image>(P(kLevelBtn, "_Img_Red_LevelUp"));
  _GO_DoubleExp = Node(P(kLevelBtn, "_GO_DoubleExp"));
  _Text_ = Get<engine::Text>(P(kLevelBtn, "_GO_DoubleExp/_Text_"));
  _GO_BtnLevelUp_ImgBtnBg_mask = Node("_Tsfm_Top/Container/Right/_GO_BtnLevelUp_ImgBtnBg_mask");
  _Tsfm_TopRightADs = Node("_Tsfm_Top/_Tsfm_TopRightADs");
  _Tsfm_TopLeft = Node(kTopLeftGroup);
  _Btn_Setting = Get<Button_Zu>(P(kTopLeftGroup, "_Btn_Setting"));
  _Img_Red_Setting = Get<engine::Image>(P(kTopLeftGroup, "_Btn_Setting/_Img_Red_Setting"));
  _Btn_WitchScene = Get<Button_Zu>(P(kTopLeftGroup, "_Btn_WitchScene"));
  _Img_Red_WitchScene = Get<engine::Image>(P(kTopLeftGroup, "_Btn_WitchScene/_Img_Red_WitchScene"));
  _Btn_Achievement = Get<Button_Zu>(P(kTopLeftGroup, "_Btn_Achievement"));
  _Img_Red_Achievement = Get<engine::Image>(P(kTopLeftGroup, "_Btn_Achievement/_Img_Red_Achievement"));
  _Btn_MoreWonderful = Get<Button_Zu>(P(kTopLeftGroup, "_Btn_MoreWonderful"));
  _Text_BtnName_MoreWonderful =
      Get<engine::Text>(P(kTopLeftGroup, "_Btn_MoreWonderful/_Text_BtnName_MoreWonderful"));
  _Tsfm_Down = Node("_Tsfm_Down");
  _Tsfm_DownBtns = Node("_Tsfm_Down/_Tsfm_DownBtns");
  _Btn_ShowOfflineData = Get<Button_Zu>("_Tsfm_Down/_Btn_ShowOfflineData");
  _Text_BtnName_ShowOfflineData =
      Get<engine::Text>("_Tsfm_Down/_Btn_ShowOfflineData/_Text_BtnName_ShowOfflineData");
  _Tsfm_ADs2Mulriple = Node(kGift);
  _Tsfm_ADs2MulripleTime = Node(P(kGift, "_Tsfm_ADs2MulripleTime"));
  _Text_ADs2Mulriple = Get<engine::Text>(P(kGift, "_Tsfm_ADs2MulripleTime/_Text_ADs2Mulriple"));
  _Btn_ADs2Mulriple = Get<Button_Zu>(P(kGift, "_Btn_ADs2Mulriple"));
  _ParticleSystem_ADs2Mulriple =
      Get<engine::ParticleSystem>(P(kGift, "_Btn_ADs2Mulriple/_ParticleSystem_ADs2Mulriple"));
  _Img_Red_ADs2Mulriple = Get<engine::Image>(P(kGift, "_Img_Red_ADs2Mulriple"));
  _Tsfm_OtherLevelUpPop = Node(P(kDownRight, "_Tsfm_OtherLevelUpPop"));
  _Btn_OtherLevelUpPop = Get<Button_Zu>(P(kDownRight, "_Tsfm_OtherLevelUpPop/_Btn_OtherLevelUpPop"));
  _Img_Red_OtherLevelUpPop =
      Get<engine::Image>(P(kDownRight, "_Tsfm_OtherLevelUpPop/_Btn_OtherLevelUpPop/_Img_Red_OtherLevelUpPop"));
  _Tsfm_MiniGames = Node(P(kDownRight, "_Tsfm_MiniGames"));
  _Tsfm_MiniGamesTime = Node(P(kDownRight, "_Tsfm_MiniGames/_Tsfm_MiniGamesTime"));
  _Text_MiniGames = Get<engine::Text>(P(kDownRight, "_Tsfm_MiniGames/_Tsfm_MiniGamesTime/_Text_MiniGames"));
  _Btn_MiniGames = Get<Button_Zu>(P(kDownRight, "_Tsfm_MiniGames/_Btn_MiniGames"));
  _Btn_DrawACard = Get<Button_Zu>(P(kDownRight, "_Btn_DrawACard"));
  _Text_BtnName_DrawACard = Get<engine::Text>(P(kDownRight, "_Btn_DrawACard/_Text_BtnName_DrawACard"));
  _ParticleSystem_Effect_GetReward = Get<engine::ParticleSystem>("Effect/_ParticleSystem_Effect_GetReward");
  _Tsfm_RewardCoinEffect = Node("_Tsfm_RewardCoinEffect");
  _GO_Effect_SpeedUp_UseDevice = Node("_GO_Effect_SpeedUp_UseDevice");
}

// Defined here, where the child button types are complete, because destroying the unique_ptr
// members needs their full definitions.
UIGame::UIGame() = default;
UIGame::~UIGame() = default;

void UIGame::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIGame_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  // The card and offline data buttons are shown to test group B and hidden from every other group.
  const bool groupB = AbTest::GetTestType() == ABTestType::B;
  view->_Btn_DrawACard->node()->SetActive(groupB);
  view->_Btn_ShowOfflineData->node()->SetActive(groupB);
  // Hidden until Open asks MiniGamesManager whether the button should be seen.
  view->_Btn_MiniGames->node()->SetActive(false);
  WireButtons();
  view->_Btn_MoreWonderful->node()->SetActive(false);
}

void UIGame::WireButtons() {
  engine::Ref<UIGame> self = ref<UIGame>();
  // The type and parameter are captured by value, since the listener runs long after this function
  // has returned. These listeners do not touch the window, so they need no reference to it.
  auto opens = [](Button_Zu* b, UIType type, runtime::Box param = runtime::Box()) {
    b->AddClickListener([type, param] { UIManager::inst()->OnOpen(type, UILayer::Centre, param); });
  };
  // Both turntable buttons open the same window; the boxed source tells it which of the two was
  // pressed.
  auto turntable = [](CommonEnum::GF_source_Turntable source) {
    return runtime::Box::Enum(source, source == CommonEnum::GF_source_Turntable::RightDown ? "RightDown" : "LeftTop");
  };
  view->_Btn_LevelUp->AddClickListener([self] {
    if (UIGame* g = self.get()) g->OnClickLevelUp();
  });
  opens(view->_Btn_Achievement, UIType::UIAchievement);
  opens(view->_Btn_ADs2Mulriple, UIType::UITurntable, turntable(CommonEnum::GF_source_Turntable::RightDown));
  opens(view->_Btn_OtherLevelUpPop, UIType::UIChapterManager);
  opens(view->_Btn_Setting, UIType::UISettings);
  opens(view->_Btn_TopLeftBtn, UIType::UITurntable, turntable(CommonEnum::GF_source_Turntable::LeftTop));
  opens(view->_Btn_WitchScene, UIType::UIWorldMap);
  view->_Btn_MiniGames->AddClickListener([] { MiniGames::MiniGamesManager::inst()->EnterGame(); });
  opens(view->_Btn_DrawACard, UIType::UIDrawACard);
  opens(view->_Btn_ShowOfflineData, UIType::UIShowOfflineData);
}

void UIGame::OnClickLevelUp() {
  // The chance can pass while the button still shows it (the club changed chapter, say): look again.
  ChapterControl* chapter = Current();
  // The level is compared with the maximum as well, because RefreshDataPlayerLevel also refuses a
  // level-up at the top even when IsCanLevelUp is true.
  const bool can = chapter && chapter->IsCanLevelUp() && chapter->GetLevel() < chapter->GetLevelMax();
  // The drawn state and the fresh one must agree. If they don't, the button is redrawn and the
  // press ends there; with no chapter there is nothing to redraw from.
  if (!isCanLevelUp || !can) {
    if (chapter) RefreshDataPlayerLevel(runtime::Box(chapter->GetLevel()));
    return;
  }
  UIManager::inst()->OnOpen(UIType::UILevelUpPopWindow, UILayer::Centre);
}

void UIGame::Open(const runtime::Box& param) {
  // Stops before the view is used, as Init leaves early when a widget is missing.
  if (!IsInitialised()) return;
  UIBase::Open(param);
  if (ChapterControl* chapter = Current()) {
    RefreshDataPlayerCoin(runtime::Box(chapter->GetCoin()));
    RefreshDataPlayerToken(runtime::Box(ChapterManager::inst()->GetToken()));
    RefreshChapterAttributeBtns();
    // Called with zero before the fill amount and level are read, so whatever AddExp updates in
    // the chapter is in place for the two redraws.
    chapter->AddExp(std::string("0"));
    // The bar first: at the top level the level's own redraw empties it.
    RefreshDataPlayerExp(runtime::Box(chapter->GetExpFillAmount()));
    RefreshDataPlayerLevel(runtime::Box(chapter->GetLevel()));
  }
  view->_Btn_MiniGames->node()->SetActive(MiniGames::MiniGamesManager::inst()->IsShowUIBtnParent());
  auto& bus = EventManager::inst();
  if (auto gift = GiftBag()) {
    // The remaining time is drawn at once; later changes arrive through the listener added below.
    RefreshActiveTime_AdsItem_AdsDouble(runtime::Box(gift->GetSurplusActiveTime()));
    // Kept in a member because Close has to unsubscribe under the same key, and the gift item
    // might no longer be found by then.
    activeTimeEventKey = gift->GetEventKey_ActiveTime();
    bus.AddListener(activeTimeEventKey, runtime::Handler(this, &UIGame::RefreshActiveTime_AdsItem_AdsDouble));
  }
  bus.AddListener(EventName::SHOW_REWARD_COIN_EFFECT, runtime::Handler(this, &UIGame::ShowEffect_RewardCoin));
  bus.AddListener(EventName::ACTIVE_UI_ADS_USE_DEVICE_SPEED_UP, runtime::Handler(this, &UIGame::UseDeviceSpeedUp));
  bus.AddListener(EventName::FLUSH_UI_ADS_DOUBLE_EXP, runtime::Handler(this, &UIGame::AdsDoubleExp));
  bus.AddListener(EventName::SET_UI_GAME_TOP_OBJ_HIERARCHY, runtime::Handler(this, &UIGame::SetTopObjHierarchy));
  RefreshAdsBtns();
}

// Mirrors the subscriptions made in Open. Each handler is built again from the same object and
// method, so a listener added there needs its matching line here.
void UIGame::Close() {
  auto& bus = EventManager::inst();
  // The key is empty if no gift item has been found in Open, and then there is no such listener to
  // remove.
  if (!activeTimeEventKey.empty())
    bus.RemoveListener(activeTimeEventKey, runtime::Handler(this, &UIGame::RefreshActiveTime_AdsItem_AdsDouble));
  bus.RemoveListener(EventName::SHOW_REWARD_COIN_EFFECT, runtime::Handler(this, &UIGame::ShowEffect_RewardCoin));
  bus.RemoveListener(EventName::ACTIVE_UI_ADS_USE_DEVICE_SPEED_UP,
                     runtime::Handler(this, &UIGame::UseDeviceSpeedUp));
  bus.RemoveListener(EventName::FLUSH_UI_ADS_DOUBLE_EXP, runtime::Handler(this, &UIGame::AdsDoubleExp));
  bus.RemoveListener(EventName::SET_UI_GAME_TOP_OBJ_HIERARCHY, runtime::Handler(this, &UIGame::SetTopObjHierarchy));
  UIBase::Close();
}

// Null when the ads dictionary has no gift bag entry; Open then skips the countdown altogether.
std::shared_ptr<AdsItemBase> UIGame::GiftBag() {
  const auto& dic = AdsManager::inst()->GetAdsControlDic();
  auto it = dic.find(AdsType::GiftBag);
  return it == dic.end() ? nullptr : it->second;
}

// Converts a raw number into its display text. A null or empty payload skips the conversion, and
// an empty result of either kind is shown as "0". asError decides whether that is logged as an
// error, as for tokens, or as information, as for coins.
void UIGame::SetCounter(engine::Text* label, const runtime::Box& payload, bool asError) {
  if (!view || !label) return;
  const std::string given = payload.IsNull() ? std::string() : payload.ToString();
  std::string shown = given.empty() ? std::string() : ZuHelper::TryStringToString(given);
  if (shown.empty()) {
    shown = "0";
    if (asError) {
      engine::Log::Error(" < " + given + " > 字符转化失败！");
    } else {
      engine::Log::Info("字符转化失败！");
    }
  }
  // The label is written only when its text changes, as counters may be refreshed with the same
  // value many times.
  if (label->text() != shown) label->SetText(shown);
}

void UIGame::RefreshDataPlayerCoin(const runtime::Box& coinNumber) {
  if (!view || !view->complete()) return;
  SetCounter(view->_Text_TopMiddleNumber, coinNumber, false);
  // The attribute buttons are redrawn together with the coins, so they do not keep showing a state
  // based on the old amount.
  RefreshChapterAttributeBtns();
}

void UIGame::RefreshDataPlayerToken(const runtime::Box& curToken) {
  if (!view || !view->complete()) return;
  SetCounter(view->_Text_TopLeftNumber, curToken, true);
  RefreshChapterAttributeBtns();
}

void UIGame::RefreshDataPlayerExp(const runtime::Box& fillAmount) {
  if (!view || !view->complete()) return;
  float fill = 0;
  // Text that is not a number is logged and treated as 0, which empties the bar.
  if (!runtime::TryParseFloat(fillAmount.ToString(), fill)) {
    engine::Log::Error("数值转化失败！");
    fill = 0;
  }
  if (view->_Img_TopRight_Bar->fillAmount() != fill) view->_Img_TopRight_Bar->SetFillAmount(fill);
}

// Three states are drawn. Normally the label is "Lv." and the level; when a level-up is possible
// the bar is full and the label is the Lang("6") text; at the top level the bar is empty and the
// label is "Lv.Max". The bar is not touched in the normal state, so its fill comes from
// RefreshDataPlayerExp.
void UIGame::RefreshDataPlayerLevel(const runtime::Box& curLevel) {
  if (!view || !view->complete()) return;
  ChapterControl* chapter = Current();
  isCanLevelUp = chapter && chapter->IsCanLevelUp();
  if (isCanLevelUp) view->_Img_TopRight_Bar->SetFillAmount(1);
  std::string label = isCanLevelUp ? Lang("6") : "Lv." + curLevel.ToString();
  // Runs after the level-up test so that the top level wins over it. The numbers are compared as
  // text: with a maximum of 30, a box that prints "30" matches.
  if (chapter && std::to_string(chapter->GetLevelMax()) == curLevel.ToString()) {
    isCanLevelUp = false;
    view->_Img_TopRight_Bar->SetFillAmount(0);
    label = "Lv.Max";
  }
  if (view->_GO_BtnLevelUp_ImgBtnBg_mask->activeSelf() != isCanLevelUp)
    view->_GO_BtnLevelUp_ImgBtnBg_mask->SetActive(isCanLevelUp);
  // Uses the final flag, after the top-level correction, as do the mask and the pulse.
  if (view->_Btn_LevelUp->interactable() != isCanLevelUp) view->_Btn_LevelUp->SetInteractable(isCanLevelUp);
  if (view->_Text_TopRight_LevelNumber->text() != label) view->_Text_TopRight_LevelNumber->SetText(label);
  PlayLevelPulse(isCanLevelUp);
}

// Starts or stops the button's pulse and may be called repeatedly with the same value: a running
// pulse is not restarted, and a stopped one is not killed twice.
void UIGame::PlayLevelPulse(bool on) {
  engine::Node* button = view->_Btn_LevelUp->node();
  if (!on) {
    // Back to the start, still: a fresh paused pulse is made when it is next wanted.
    if (levelUpBtnAnimation.IsActive()) levelUpBtnAnimation.Kill();
    // Killing the tween leaves the button at whatever size it had reached, so the scale is put
    // back to 1.
    if (button->localScale != engine::Vector3{1, 1, 1}) button->localScale = {1, 1, 1};
    return;
  }
  if (!levelUpBtnAnimation.IsActive()) {
    // The tween starts from the present scale, so this makes each new pulse swing between 1 and
    // kPulseScale.
    button->localScale = {1, 1, 1};
    // Loops without end and runs back and forth, so the size returns smoothly instead of jumping
    // at each repeat.
    levelUpBtnAnimation = engine().tweens()
                              .Scale(*button, kPulseScale, kPulseSeconds)
                              .SetLoops(-1, engine::LoopType::Yoyo)
                              .SetTarget(button);
    levelUpBtnAnimation.Pause();
  }
  if (!levelUpBtnAnimation.IsPlaying()) levelUpBtnAnimation.Play();
}

void UIGame::ShowDiamondEffect() {
  if (view && view->_ParticleSystem_Effect_GetReward) view->_ParticleSystem_Effect_GetReward->Play();
}

void UIGame::ShowEffect_RewardCoin(const runtime::Box&) {
  if (!view || !view->_Tsfm_RewardCoinEffect) return;
  // A separate flag records that the search was done, so a node without particle systems is not
  // searched again at every event.
  if (!rewardCoinCollected) {
    view->_Tsfm_RewardCoinEffect->GetComponentsInChildren(particleSystems_RewardCoin, true);
    rewardCoinCollected = true;
  }
  for (engine::ParticleSystem* p : particleSystems_RewardCoin)
    if (p && p->IsAlive()) p->Play();
}

void UIGame::UseDeviceSpeedUp(const runtime::Box& isOn) {
  if (view && view->_GO_Effect_SpeedUp_UseDevice) view->_GO_Effect_SpeedUp_UseDevice->SetActive(isOn.AsFlag());
}

void UIGame::AdsDoubleExp(const runtime::Box& isOn) {
  if (view && view->_GO_DoubleExp) view->_GO_DoubleExp->SetActive(isOn.AsFlag());
}

// Finds the component on the left and middle containers, adding it where it is missing, and keeps
// the pointers for later calls. Before the view is complete the list stays empty and the next call
// tries again.
std::vector<UIGameTopObjComponent*>& UIGame::GetTopObjComponents() {
  if (uiGameTopObjComponents.empty() && view && view->complete()) {
    for (engine::Node* group : {view->_GO_TopContainerLeft, view->_GO_TopContainerMiddle}) {
      auto* c = group->GetComponent<UIGameTopObjComponent>();
      if (!c) c = group->AddComponent<UIGameTopObjComponent>();
      uiGameTopObjComponents.push_back(c);
    }
  }
  return uiGameTopObjComponents;
}

void UIGame::SetTopObjHierarchy(const runtime::Box& isActive) {
  if (!view || !view->complete()) return;
  const bool lift = isActive.AsFlag();
  // A repeated event with the same value is dropped, so OnActive and OnKill take turns on each
  // component and are not applied twice in a row.
  if (lift == isTopObjOnActive) return;
  isTopObjOnActive = lift;
  for (UIGameTopObjComponent* c : GetTopObjComponents()) {
    if (lift) {
      c->OnActive();
    } else {
      c->OnKill();
    }
  }
  // The button of the left counter is hidden while the counters are lifted and returns when they
  // are put back.
  view->_Btn_TopLeftBtn->node()->SetActive(!isTopObjOnActive);
}

void UIGame::RefreshActiveTime_AdsItem_AdsDouble(const runtime::Box& seconds) {
  if (!view || !view->complete()) return;
  // A payload that is not a double counts as 0, which draws the state without a countdown.
  const double t = seconds.Is(runtime::Box::Kind::Double) ? seconds.AsDouble() : 0;
  // A timer is started under a fixed key only while time remains; its ticks go to
  // RedrawAdsDoubleTick. The redraw below runs in either case, so the first value appears without
  // waiting for a tick.
  if (t > 0)
    TimeHelper::inst()->PlayTime(kAdsDoubleTimerKey, t, runtime::Handler(), false,
                                 runtime::Handler(this, &UIGame::RedrawAdsDoubleTick));
  RedrawAdsDouble(t);
}

// Does not test the view, since RefreshActiveTime_AdsItem_AdsDouble has done so before it starts
// the timer.
void UIGame::RedrawAdsDoubleTick(const runtime::Box& seconds) { RedrawAdsDouble(seconds.AsDouble()); }

// The countdown and the particles exclude each other: with 30 seconds left the time is visible and
// the particles are off, and at 0 or below it is the other way round.
void UIGame::RedrawAdsDouble(double t) {
  if (view->_Tsfm_ADs2MulripleTime->activeSelf() != (t > 0)) view->_Tsfm_ADs2MulripleTime->SetActive(t > 0);
  engine::Node* particles = view->_ParticleSystem_ADs2Mulriple->node();
  if (particles->activeSelf() != !(t > 0)) particles->SetActive(!(t > 0));
  std::optional<std::string> text;
  // The label keeps its former text if the time cannot be converted.
  if (ZuHelper::TryTimeDoubleToString_Common(t, text) && text && view->_Text_ADs2Mulriple->text() != *text)
    view->_Text_ADs2Mulriple->SetText(*text);
}

// Builds one button for each child of the lower container, once. The flag marks the work as done
// even if there were no children; a call before the view is complete leaves it unset, so a later
// call can still build them.
std::vector<std::unique_ptr<UIGameItem_ChapterAttributeBtn>>& UIGame::GetChapterAttributeBtns() {
  if (!attributeBtnsMade && view && view->complete()) {
    attributeBtnsMade = true;
    engine::Node* parent = view->_Tsfm_DownBtns;
    // The uid follows from the child's position: the first child gets 101 and the third 103.
    // Reordering the children in the layout would therefore reassign the attributes.
    for (std::size_t i = 0; i < parent->childCount(); ++i)
      chapterAttributeBtns.push_back(std::make_unique<UIGameItem_ChapterAttributeBtn>(
          *this, parent->GetChild(i), 101 + static_cast<int>(i)));
  }
  return chapterAttributeBtns;
}

// Searches the existing buttons without creating them, so it returns null before the first refresh
// as well as for an unknown uid.
UIGameItem_ChapterAttributeBtn* UIGame::GetChapterAttributeBtn(int uid) {
  for (auto& b : chapterAttributeBtns)
    if (b->info && b->info->uid == uid) return b.get();
  return nullptr;
}

void UIGame::RefreshChapterAttributeBtns() {
  for (auto& b : GetChapterAttributeBtns()) b->FlushUI();
}

std::map<AdsType, std::unique_ptr<UIGameItem_AdsBtn>>& UIGame::GetAdsItems() {
  if (!adsItemsMade && view && view->complete()) {
    // Set before the count is checked, so a mismatch is logged once and the map then stays empty
    // for the life of the window.
    adsItemsMade = true;
    engine::Node* parent = view->_Tsfm_TopRightADs;
    // Children and sortAdsItem are matched by position, so the counts must be equal; otherwise a
    // button could get the wrong type or a child that does not exist.
    if (parent->childCount() != sortAdsItem.size()) {
      engine::Log::Error(" _UIGame 预制体中的 <_Tsfm_TopRightADs> childCount : <" +
                         std::to_string(parent->childCount()) + "> 与 排序的数量<" +
                         std::to_string(sortAdsItem.size()) + ">不符！");
      return adsItems;
    }
    for (std::size_t i = 0; i < sortAdsItem.size(); ++i)
      adsItems[sortAdsItem[i]] = std::make_unique<UIGameItem_AdsBtn>(*this, sortAdsItem[i], parent->GetChild(i));
  }
  return adsItems;
}

// Like GetChapterAttributeBtn, this does not create anything: the result is null until
// RefreshAdsBtns has filled the map.
UIGameItem_AdsBtn* UIGame::GetAdsBtn(AdsType type) {
  auto it = adsItems.find(type);
  return it == adsItems.end() ? nullptr : it->second.get();
}

void UIGame::RefreshAdsBtns() {
  // The first call, made from Open, also builds the buttons through GetAdsItems.
  for (auto& [type, b] : GetAdsItems()) b->FlushUI();
}
