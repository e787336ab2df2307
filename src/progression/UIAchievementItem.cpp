/*
 * Drives one row of the achievement list from the AchievementBase it is given. Init binds the
 * widgets and the button, and FlushUI then copies the current tier, progress and claim state into
 * them. A press runs OnGetReward, which claims through the control and flushes again, so the row
 * moves on to the next tier or starts to disappear. The row keeps no progress of its own: each
 * flush reads it anew from the control.
 */
#include "progression/UIAchievementItem.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonEnum.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/TimeHelper.h"
#include "progression/AchievementBase.h"
#include "runtime/NumberText.h"
#include "tables/ConfigAchievement.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIManager.h"

UIAchievementItem_View::UIAchievementItem_View(engine::Node* root) : UIView(root, "UIAchievementItem") {
  _Text_Describe = Get<engine::Text>("_Text_Describe");
  _Img_MoneyIcon = Get<engine::Image>("_Img_MoneyIcon");
  _ParticleSystem_Effect_GetReward = Get<engine::ParticleSystem>("_Img_MoneyIcon/Effect/_ParticleSystem_Effect_GetReward");
  _Text_MoneyName = Get<engine::Text>("_Text_MoneyName");
  _Text_MoneyValue = Get<engine::Text>("_Text_MoneyValue");
  _Img_ProgressBar = Get<engine::Image>("RewardContent/_Img_ProgressBar");
  _Text_ProgressValue = Get<engine::Text>("RewardContent/_Text_ProgressValue");
  _GO_RewrdProgressComplet = Node("RewardContent/_GO_RewrdProgressComplet");
  _Btn_GetRewrd = Get<Button_Zu>("_Btn_GetRewrd");
  _Img_BtnBg = Get<engine::Image>("_Btn_GetRewrd/_Img_BtnBg");
  _Text_BtnGetReward = Get<engine::Text>("_Btn_GetRewrd/_Text_BtnGetReward");
}

namespace {

// A missing key comes back as the text itself, so a gap in the language table shows on screen as
// the raw key.
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(key); }

// Replaces each {i} with args[i], wherever and however often it occurs. The search resumes after
// the inserted text, so an argument containing its own mark isn't expanded again. With "{0} / {1}"
// and the arguments 3 and 10 the result is "3 / 10". Marks without a matching argument stay in the
// text.
std::string Format(std::string text, const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    for (std::size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += args[i].size())
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

}  // namespace

// Needs a complete view and a non-null control. On failure it returns before the button is wired,
// so OnGetReward can rely on the view when a press calls it.
bool UIAchievementItem::Init(AchievementBase* control) {
  control_ = control;
  view = std::make_unique<UIAchievementItem_View>(node());
  if (!view->complete() || !control_) return false;
  view->_Text_BtnGetReward->SetText(Lang("UIAchievementItemBtnName"));
  const CommonEnum::MoneyType money = control_->GetRewardType();
  // Token and Coin have a name in the language table; for another reward type the label is left
  // blank, without the colon.
  const char* moneyKey = money == CommonEnum::MoneyType::Token ? "63" : money == CommonEnum::MoneyType::Coin ? "64" : nullptr;
  view->_Text_MoneyName->SetText(moneyKey ? Lang(moneyKey) + ":" : std::string());
  engine::Ref<UIAchievementItem> self = ref<UIAchievementItem>();
  view->_Btn_GetRewrd->callBackOnPointerDown.Add([self] {
    if (auto* row = self.get()) row->OnGetReward();
  });
  return true;
}

// The key starts with the name of the kind, which keeps the hide timers of different rows apart.
// Without a control it is just "GetTimeKey".
std::string UIAchievementItem::GetTimeKey() const {
  return Format("{0}GetTimeKey", {control_ ? EnumName(control_->type) : std::string()});
}

// isOpen tells a refresh on opening the window from one after a claim, and matters only for a
// completed kind. Other kinds get the full update either way.
void UIAchievementItem::FlushUI(bool isOpen) {
  if (!control_ || !view || !view->complete()) return;
  engine::Node* row = node();
  const bool complete = control_->IsComplete();
  if (complete) {
    // On opening, a completed row is hidden at once. After a claim it stays for the 1.1 delay with
    // its button disabled, which leaves time for the reward effect, and Hide then removes it. Its
    // texts aren't updated in either case.
    if (isOpen) {
      if (row->activeSelf()) row->SetActive(false);
    } else if (row->activeSelf()) {
      view->_Btn_GetRewrd->SetInteractable(false);
      TimeHelper::inst()->PlayTime(GetTimeKey(), 1.1, runtime::Handler(this, &UIAchievementItem::Hide));
    }
    return;
  }
  const bool claimable = control_->IsCanGetReward();
  view->_Btn_GetRewrd->SetInteractable(claimable);
  const ConfigAchievement* tier = control_->GetCurRewardConfig();
  const float value = control_->GetCurValue();
  const float goal = control_->GetCurTargetValue();
  const std::string valueText = runtime::GeneralText(value);
  const std::string goalText = runtime::GeneralText(goal);
  std::string describe = tier ? Lang(tier->languageKey) : std::string();
  // The arguments must match the marks in the language text. Unlock kinds get the item name as
  // {0}, upgrade kinds get name, value and goal as {0} to {2}, and the rest get only the goal as
  // {0}.
  switch (control_->type) {
    case CommonEnum::AchievementType::UnlockTutor:
    case CommonEnum::AchievementType::UnlockConsumer:
      describe = Format(describe, {control_->GetCurItemName()});
      break;
    case CommonEnum::AchievementType::UpgradeTutor:
    case CommonEnum::AchievementType::UpgradeConsumer:
      describe = Format(describe, {control_->GetCurItemName(), valueText, goalText});
      break;
    default:
      describe = Format(describe, {goalText});
      break;
  }
  view->_Text_Describe->SetText(describe);
  view->_Text_ProgressValue->SetText(Format("{0} / {1}", {valueText, goalText}));
  // A value of 30 with a goal of 120 fills 0.25 of the bar, and 150 of 100 is held at 1. A goal of
  // zero or less shows a full bar and avoids the division.
  view->_Img_ProgressBar->SetFillAmount(goal > 0 ? std::clamp(value / goal, 0.0f, 1.0f) : 1.0f);
  view->_Text_MoneyValue->SetText(tier ? tier->rewardValue : std::string());
  const char* sprite = claimable ? FileName::btnBgOn : FileName::btnBgOff;
  // The sprite is loaded only when the claim state has changed it. If the load fails, the old
  // background stays.
  if (view->_Img_BtnBg->spriteName() != sprite)
    if (auto s = LoadAssetManager::inst().LoadUISprite(sprite)) view->_Img_BtnBg->SetSprite(s);
  if (view->_GO_RewrdProgressComplet->activeSelf() != claimable) view->_GO_RewrdProgressComplet->SetActive(claimable);
}

void UIAchievementItem::OnGetReward() {
  if (!control_) return;
  // The window may have stayed open while the goal moved (a completed kind, a tier claimed elsewhere).
  if (control_->IsComplete()) {
    FlushUI(false);
    return;
  }
  std::string message;
  // A refused claim shows the message from GetReward as a tip, then refreshes the row because what
  // it displayed may be out of date.
  if (!control_->GetReward(message)) {
    UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box(message));
    FlushUI(false);
    return;
  }
  FlushUI(false);
  // Played after the flush, which works for the last tier too, since FlushUI(false) only schedules
  // the hiding and the row is still active here.
  if (auto* effect = view->_ParticleSystem_Effect_GetReward; effect && !effect->isPlaying()) effect->Play();
}

void UIAchievementItem::Hide(const runtime::Box&) {
  if (node()->activeSelf()) node()->SetActive(false);
}
