/*
 * Draws one chapter card of the world map and handles its buttons. UIWorldMapItemInfo::Make takes
 * a snapshot of a chapter, and Show writes that snapshot into the card's nodes, touching mostly
 * what has changed. The first Show with a snapshot also ties the card to its chapter and keeps the
 * two action handlers. A press never trusts the drawn state: OnUnlock and GetReward take a new
 * snapshot through Fresh, then either run the handler or just redraw the card. Entering a chapter
 * also opens the loading curtain and gives it the interstitial ad to play.
 */
#include "ui/UIWorldMapItem.h"

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ZuHelper.h"
#include "platform/ZuAdsManager.h"
#include "runtime/NumberText.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UILoading.h"
#include "ui/UIManager.h"

namespace {
// Path prefixes for the unlocked part, the locked part and the reward box inside the unlocked
// part.
const std::string kOpen = "_GO_Unlock_Mask/";
const std::string kClosed = "_GO_NotUnlock/";
const std::string kReward = "_GO_Unlock_Mask/Progress/_GO_Reward/";

std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(""); }

// Replaces each "{0}" in its own copy of the pattern. The search resumes behind the inserted
// value, so a value that itself contains "{0}" is not expanded again and cannot loop forever: "{0}
// of {0}" with "7" gives "7 of 7".
std::string Format(std::string pattern, const std::string& value) {
  const std::string mark = "{0}";
  for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + value.size()))
    pattern.replace(at, mark.size(), value);
  return pattern;
}

void Show(engine::Node* node, bool on) {
  if (node && node->activeSelf() != on) node->SetActive(on);
}
// Like Show and Sprite, it writes only when the value differs, so redrawing a card with the same
// data leaves the element alone.
void Label(engine::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}
void Sprite(engine::Image* image, const std::string& name) {
  if (image && image->spriteName() != name) image->SetSpriteName(name);
}
}  // namespace

UIWorldMapItem_View::UIWorldMapItem_View(engine::Node* root) : UIView(root, "UIWorldMapItem") {
  _GO_IsOn = Node("_GO_IsOn");
  _Img_Icon = Get<engine::Image>("IconMask/_Img_Icon");
  _Text_Title = Get<engine::Text>("IconMask/TitleBg/_Text_Title");
  _GO_Unlock_Mask = Node("_GO_Unlock_Mask");
  _Tsfm_CurSelectAndOutput = Node(kOpen + "_Tsfm_CurSelectAndOutput");
  _GO_CurSelect = Node(kOpen + "_Tsfm_CurSelectAndOutput/_GO_CurSelect");
  _Text_CurSelect = Get<engine::Text>(kOpen + "_Tsfm_CurSelectAndOutput/_GO_CurSelect/_Text_CurSelect");
  _Text_OutputTypeName = Get<engine::Text>(kOpen + "_Tsfm_CurSelectAndOutput/_Text_OutputTypeName");
  _Text_OutputValue = Get<engine::Text>(kOpen + "_Tsfm_CurSelectAndOutput/_Text_OutputTypeName/_Text_OutputValue");
  _Text_ProgressTitle = Get<engine::Text>(kOpen + "Progress/_Text_ProgressTitle");
  _Img_ProgressBg = Get<engine::Image>(kOpen + "Progress/Progress/_Img_ProgressBg");
  _Img_ProgressFli = Get<engine::Image>(kOpen + "Progress/Progress/_Img_ProgressFli");
  _Text_ProgressValue = Get<engine::Text>(kOpen + "Progress/Progress/_Text_ProgressValue");
  _GO_Reward = Node(kOpen + "Progress/_GO_Reward");
  _GO_CanGetReward = Node(kReward + "_GO_CanGetReward");
  _Btn_Reward = Get<Button_Zu>(kReward + "_GO_CanGetReward/_Btn_Reward");
  _GO_NotGetReward = Node(kReward + "_GO_NotGetReward");
  _Text_BtnReward = Get<engine::Text>(kReward + "_Text_BtnReward");
  _Img_BtnRewardTypeIcon = Get<engine::Image>(kReward + "_Img_BtnRewardTypeIcon");
  _GO_Btn_LoaaScene = Node(kOpen + "_GO_Btn_LoaaScene");
  _Btn_LoaaScene = Get<Button_Zu>(kOpen + "_GO_Btn_LoaaScene/_Btn_LoaaScene");
  _Text_Btn_LoaaScene = Get<engine::Text>(kOpen + "_GO_Btn_LoaaScene/_Btn_LoaaScene/Image/_Text_Btn_LoaaScene");
  _GO_NotUnlock = Node("_GO_NotUnlock");
  _Text_UnlockCondition = Get<engine::Text>(kClosed + "Image/_Text_UnlockCondition");
  _Btn_Unlock = Get<Button_Zu>(kClosed + "_Btn_Unlock");
  _Img_BtnUnlockBG = Get<engine::Image>(kClosed + "_Btn_Unlock/_Img_BtnUnlockBG");
  _Text_BtnUnlock = Get<engine::Text>(kClosed + "_Btn_Unlock/_Text_BtnUnlock");
  _GO_NotScene = Node("_GO_NotScene");
  _Text_NotScene = Get<engine::Text>("_GO_NotScene/_Text_NotScene");
}

UIWorldMapItemInfo UIWorldMapItemInfo::Make(const std::shared_ptr<ChapterControl>& chapter) {
  UIWorldMapItemInfo info;
  // A null chapter gives an info with its default values and without handlers being set.
  if (!chapter) return info;
  ChapterControl& c = *chapter;
  info.chapterID = c.soleID;
  // The chapter's id doubles as the language key of its title.
  info.title = Lang(c.soleID);
  info.unlock = c.isUnlock;
  // A chapter without a table row keeps the default icon name.
  if (const ConfigChapter* row = ConfigChapter::Tem(c.soleID)) info.iconName = row->iconName;
  // The condition is itself a language key; its text is looked up first and then put into the
  // sentence.
  info.unlockCondition = Format(Lang("ChapterUnlockCondition"), Lang(c.GetUnlockCondition()));
  // Output and reward are filled for unlocked chapters only, and Show reads them only in its
  // unlocked branch.
  if (info.unlock) {
    info.outputValue = ZuHelper::TryStringToString(c.GetSpecifiedOutput(c.soleID));
    info.rewardValue = c.GetUnlockChapterRewardValue();
  }
  const auto sums = c.GetSteroidsValues();  // maximum first, current second
  // Turned round for display: sums of {12, 3} give "3/12", the form ProgressFill takes apart
  // again.
  info.SteroidsValue = std::to_string(sums[1]) + "/" + std::to_string(sums[0]);
  info.isCanUnlock = c.IsCanUnlock();
  info.isCanGetReward = c.GetIsCompleteConstruction();
  info.isGetCompleteReward = c.IsGetCompleteReward();
  info.isOn = ChapterManager::inst()->GetCurChapterID() == c.soleID;
  // The handlers hold the chapter weakly, so a card or a snapshot does not keep it alive, and a
  // call after it is gone does nothing.
  std::weak_ptr<ChapterControl> weak = chapter;
  info.OnEnter = runtime::Handler::Lambda([weak](const runtime::Box& b) {
    if (auto ch = weak.lock()) ch->OnEnter(b);
  });
  info.GetUnlockReward = runtime::Handler::Lambda([weak](const runtime::Box& b) {
    if (auto ch = weak.lock()) ch->GetCompleteReward(b);
  });
  return info;
}

// Creates the item and then attaches the button callbacks. This cannot happen in the constructor,
// because a weak pointer to the item needs a shared owner first. Cards should be created through
// here, since one built directly has no working buttons.
std::shared_ptr<UIWorldMapItem> UIWorldMapItem::Make(engine::Node* card) {
  auto item = std::make_shared<UIWorldMapItem>(card);
  // The item is returned even when its view is incomplete; it gets no callbacks, and Show ignores
  // it.
  if (!item->view->complete()) return item;
  std::weak_ptr<UIWorldMapItem> weak = item;
  item->view->_Btn_Reward->callBackOnPointerDown.Add([weak] {
    if (auto i = weak.lock()) i->GetReward();
  });
  // Unlocking a closed chapter and going to an open one share one handler, which tells the two
  // apart by the chapter's state at the press.
  for (Button_Zu* b : {item->view->_Btn_Unlock, item->view->_Btn_LoaaScene})
    b->callBackOnPointerDown.Add([weak] {
      if (auto i = weak.lock()) i->OnUnlock();
    });
  return item;
}

// Sets the labels that are the same for every chapter, so Show need not touch them again.
UIWorldMapItem::UIWorldMapItem(engine::Node* card) {
  if (card) card_ = card->ref();
  view = std::make_unique<UIWorldMapItem_View>(card);
  // A null card ends here too, since each path below a null root is a miss.
  if (!view->complete()) return;
  view->_Text_NotScene->SetText(Lang("NotOpenedChapter"));
  view->_Text_OutputTypeName->SetText(Lang("34"));
  view->_Text_ProgressTitle->SetText(Lang("35"));
  view->_Text_BtnUnlock->SetText(Lang("39"));
  view->_Text_CurSelect->SetText(Lang("67"));
  view->_Text_Btn_LoaaScene->SetText(Lang("GOTO"));
  // The animator is optional: without one the card still works, only unanimated. Show reaches it
  // through animRef_, which it tests at each use, and not through the raw pointer.
  if (auto* a = view->_GO_Reward->GetComponent<engine::Animator>()) {
    animRef_ = a->ref<engine::Animator>();
    canRewardAnim = a;
  }
}

// Turns "3/12" into 3 / 12 = 0.25. A text without a slash, or with a side that is not a number,
// gives 0.
float UIWorldMapItem::ProgressFill(const std::string& steroidsValue) {
  const std::size_t slash = steroidsValue.find('/');
  if (slash == std::string::npos) return 0;
  float cur = 0, max = 0;
  if (!runtime::TryParseFloat(steroidsValue.substr(0, slash), cur) ||
      !runtime::TryParseFloat(steroidsValue.substr(slash + 1), max))
    return 0;
  // A chapter without attribute levels to buy has nothing built: an empty bar, not a division by zero.
  if (max <= 0) return 0;
  return cur / max;
}

// No info means the placeholder: the cover for chapters still to come goes on and the rest of the
// card is left as it is. Calls written ::Show mean the helper above, which this member would
// otherwise hide.
void UIWorldMapItem::Show(const std::optional<UIWorldMapItemInfo>& info) {
  if (!view || !view->complete()) return;
  if (!info) {
    ::Show(view->_GO_NotScene, true);
    ::Show(view->_GO_IsOn, false);
    return;
  }
  ::Show(view->_GO_NotScene, false);
  ::Show(view->_GO_IsOn, info->isOn);
  // The layout is rebuilt only when the marker for the current chapter appears or disappears, as
  // that changes the space left for the output text beside it.
  if (view->_GO_CurSelect->activeSelf() != info->isOn) {
    view->_GO_CurSelect->SetActive(info->isOn);
    ZuHelper::ForceRebuildLayoutImmediate(view->_Tsfm_CurSelectAndOutput);
  }
  ::Show(view->_GO_Btn_LoaaScene, info->unlock && !info->isOn);
  // Done on the first snapshot only, so the card stays with that chapter for good; later snapshots
  // change what is drawn but not what the buttons act on. The chapter itself is looked up by id
  // because the snapshot does not carry it.
  if (!OnEnter) {
    OnEnter = info->OnEnter;
    GetUnlockReward = info->GetUnlockReward;
    auto& dic = ChapterManager::inst()->GetChapterControlDic();
    if (auto it = dic.find(info->chapterID); it != dic.end()) chapter_ = it->second;
  }
  ::Show(view->_GO_Unlock_Mask, info->unlock);
  ::Show(view->_GO_NotUnlock, !info->unlock);
  Sprite(view->_Img_Icon, info->iconName);
  Label(view->_Text_Title, info->title);
  if (info->unlock) {
    Label(view->_Text_ProgressValue, info->SteroidsValue);
    ::Show(view->_GO_Reward, !info->isGetCompleteReward);
    ::Show(view->_GO_CanGetReward, info->isCanGetReward);
    ::Show(view->_GO_NotGetReward, !info->isCanGetReward);
    // Once the reward has been collected its box is hidden, so its text is left alone.
    if (!info->isGetCompleteReward) Label(view->_Text_BtnReward, info->rewardValue);
    const float fill = ProgressFill(info->SteroidsValue);
    if (view->_Img_ProgressFli->fillAmount() != fill) view->_Img_ProgressFli->SetFillAmount(fill);
    // The pattern is looked up once per card and then kept. Format works on a copy, so the stored
    // text keeps its "{0}" for the next redraw.
    if (!chapterOutputParamValue) chapterOutputParamValue = Lang("chapterOutputParamValue");
    Label(view->_Text_OutputValue, Format(*chapterOutputParamValue, info->outputValue));
  } else {
    Label(view->_Text_UnlockCondition, info->unlockCondition);
    // The button's picture and its ability to be pressed follow the same flag and must change
    // together.
    Sprite(view->_Img_BtnUnlockBG, info->isCanUnlock ? "guanggao_btn_chen" : "guanggao_btn_hui");
    if (view->_Btn_Unlock->interactable() != info->isCanUnlock) view->_Btn_Unlock->SetInteractable(info->isCanUnlock);
  }
  if (engine::Animator* anim = animRef_.get()) {
    const std::string wanted = info->isCanGetReward ? "play" : "idle";
    // The trigger is set only when the current state does not carry the wanted tag, so a redraw
    // does not restart an animation that is already playing.
    if (!anim->GetCurrentAnimatorStateInfo(0).IsTag(wanted)) anim->SetTrigger(wanted);
  }
  ZuHelper::ForceRebuildLayoutImmediate(view->_GO_Unlock_Mask);
}

// Takes a new snapshot of the tied chapter. It is empty before the first Show, for the
// placeholder, and after the chapter is gone.
std::optional<UIWorldMapItemInfo> UIWorldMapItem::Fresh() {
  auto chapter = chapter_.lock();
  if (!chapter) return std::nullopt;
  return UIWorldMapItemInfo::Make(chapter);
}

void UIWorldMapItem::OnUnlock() {
  // The map stays open while coins and levels change: what the button offered is asked again.
  std::optional<UIWorldMapItemInfo> now = Fresh();
  if (!now || !OnEnter) return;
  // An open chapter can be entered unless it is the current one; a closed one needs its unlock
  // condition met. So an open chapter with isOn true is refused, and a closed one with isCanUnlock
  // true goes ahead.
  const bool canEnter = now->unlock ? !now->isOn : now->isCanUnlock;
  if (!canEnter) {
    // The offer was out of date, so the card is redrawn to show the present state and nothing else
    // happens.
    Show(now);
    return;
  }
  OnEnter(runtime::Box());
  UIManager::inst()->OnOpen(UIType::UILoading, UILayer::Loading);
  if (auto* curtain = dynamic_cast<UILoading*>(UIManager::inst()->GetUIBase(UIType::UILoading)))
    curtain->PlayAdsInterstitial = &UIWorldMapItem::PlayAdsInterstitial;
}

// Attached to the curtain instead of being called on the press, so the curtain decides when the ad
// plays.
void UIWorldMapItem::PlayAdsInterstitial() {
  ZuAdsManager::inst().PlayAdsInterstitial(ZuAdsManager::AdsType::Interstitial_CloseSwitchChapterLoadingWindow);
}

void UIWorldMapItem::GetReward() {
  std::optional<UIWorldMapItemInfo> now = Fresh();
  if (!now || !GetUnlockReward) return;
  // The reward needs an open chapter with its construction complete and the reward not yet
  // collected. Checking the fresh snapshot keeps a second press from asking for it again once the
  // chapter reports it as collected.
  if (!now->unlock || !now->isCanGetReward || now->isGetCompleteReward) {
    Show(now);
    return;
  }
  GetUnlockReward(runtime::Box());
}
