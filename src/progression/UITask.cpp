/*
 * Draws the current task and pays out its reward when the player taps the button. TaskManager
 * holds the state; this window reads it afresh in FlushUI, which runs on Open and on each
 * REFRESH_TASK_UI while the bar is subscribed. When the task chain is complete, FlushUI closes the
 * bar instead of drawing it. OnGetReward asks the manager again before claiming and plays the coin
 * particles after a successful claim.
 */
#include "progression/UITask.h"

#include "engine/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventManager.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ZuHelper.h"
#include "progression/TaskManager.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"

UITask_View::UITask_View(engine::Node* root) : UIView(root, "UITask") {
  _Text_Describe = Get<engine::Text>("Down/_Text_Describe");
  _Text_RewardTypeName = Get<engine::Text>("Down/_Text_RewardTypeName");
  _Text_RewardValue = Get<engine::Text>("Down/_Text_RewardValue");
  _Btn_GetReward = Get<Button_Zu>("Down/_Btn_GetReward");
  _Img_BtnGetRewardBg = Get<engine::Image>("Down/_Btn_GetReward/_Img_BtnGetRewardBg");
  _Text_BtnGetReward = Get<engine::Text>("Down/_Btn_GetReward/_Text_BtnGetReward");
  _Tsfm_RewardCoinEffect = Node("Down/_Tsfm_RewardCoinEffect");
}

namespace {
// A key with no text is shown as the key itself, so a gap in the language table is visible on
// screen.
std::string Lang(const char* key) { return ConfigManager::inst().GetLanguage(std::string(key)).value_or(key); }
}  // namespace

// The two fixed labels are set here once; everything that depends on the task is left to FlushUI.
void UITask::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UITask_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  view->_Text_RewardTypeName->SetText(Lang("64"));
  view->_Text_BtnGetReward->SetText(Lang("47"));
  engine::Ref<UITask> self = ref<UITask>();
  view->_Btn_GetReward->AddClickListener([self] {
    if (auto* w = self.get()) w->OnGetReward();
  });
}

void UITask::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  UIBase::Open(param);
  // Subscribed before the first redraw, so a bar that closes itself at once leaves no listener behind.
  EventManager::inst().AddListener(EventName::REFRESH_TASK_UI, runtime::Handler(this, &UITask::FlushUI));
  FlushUI();
}

// FlushUI may call this from inside Open, which is why the listener must already be registered by
// then.
void UITask::Close() {
  EventManager::inst().RemoveListener(EventName::REFRESH_TASK_UI, runtime::Handler(this, &UITask::FlushUI));
  UIBase::Close();
}

void UITask::FlushUI(const runtime::Box&) {
  if (!view || !view->complete()) return;
  TaskManager* tasks = TaskManager::inst();
  // Completion is tested before any question about the current task, so the calls below run only
  // while the chain is unfinished.
  if (tasks->IsComplete()) {
    Close();
    return;
  }
  view->_Text_Describe->SetText(tasks->GetCurDescribe().value_or(""));
  const std::string amount = tasks->GetCurRewardValue();
  std::string shown;
  // An amount that cannot be formatted is logged and the label emptied, so the reward of an
  // earlier task does not stay on screen.
  if (!ZuHelper::TryStringToString(amount, shown)) {
    engine::Log::Info("<" + amount + "> 字符转化失败!~");
    shown.clear();
  }
  view->_Text_RewardValue->SetText(shown);
  const bool canGet = tasks->IsCanGet();
  view->_Btn_GetReward->SetInteractable(canGet);
  const char* sprite = canGet ? btnOn : btnOff;
  // The sprite is loaded only when the state has changed. If loading fails, the old picture stays
  // and the next redraw tries again, as the name still differs.
  if (view->_Img_BtnGetRewardBg->spriteName() != sprite)
    if (auto s = LoadAssetManager::inst().LoadUISprite(sprite)) view->_Img_BtnGetRewardBg->SetSprite(s);
}

void UITask::OnGetReward() {
  TaskManager* tasks = TaskManager::inst();
  // The level may have dropped out from under a bar drawn earlier (another chapter, a finished chain).
  if (!tasks->IsCanGet()) {
    FlushUI();
    return;
  }
  // A refused claim redraws the bar and plays nothing. After a successful one this method does not
  // redraw; that is left to REFRESH_TASK_UI.
  if (!tasks->GetReward()) {
    FlushUI();
    return;
  }
  for (engine::ParticleSystem* p : RewardEffects()) p->Play();
}

// Searches the effect node's children once and remembers them as Refs; an empty result is
// remembered too. Each call then rebuilds effectsNow from those that still resolve, so destroyed
// systems drop out. The returned reference is to that member and its contents change on the next
// call.
const std::vector<engine::ParticleSystem*>& UITask::RewardEffects() {
  if (!effectsCollected) {
    effectsCollected = true;
    std::vector<engine::ParticleSystem*> found;
    if (view && view->_Tsfm_RewardCoinEffect) view->_Tsfm_RewardCoinEffect->GetComponentsInChildren(found, true);
    for (auto* p : found) rewardEffects.push_back(p->ref<engine::ParticleSystem>());
  }
  effectsNow.clear();
  for (auto& r : rewardEffects)
    if (auto* p = r.get()) effectsNow.push_back(p);
  return effectsNow;
}
