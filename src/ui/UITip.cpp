#include "ui/UITip.h"

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/TimeHelper.h"
#include "tables/ConfigManager.h"
#include "ui/UIManager.h"

UITip_View::UITip_View(engine::Node* root) : UIView(root, "UITip") {
  _Text_Message = Get<engine::Text>("Pop/bg/_Text_Message");
}

void UITip::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UITip_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  // A toast is only read: it must never swallow a tap meant for what lies below it.
  std::vector<engine::Graphic*> graphics;
  transform->GetComponentsInChildren<engine::Graphic>(graphics, true);
  for (engine::Graphic* g : graphics) g->blocksTaps = false;
  if (auto* a = transform->GetComponentInChildren<engine::Animator>(true)) animator = a->ref<engine::Animator>();
}

void UITip::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  const std::string text =
      param.IsNull() ? ConfigManager::inst().GetLanguage(std::string("1")).value_or("") : param.ToString();
  view->_Text_Message->SetText(text);
  UIBase::Open(param);
  if (auto* a = animator.get()) a->SetTrigger(animPopName);
  TimingCloseUI(static_cast<float>(kShowSeconds));
}

void UITip::TimingCloseUI(float time) {
  TimeHelper::inst()->PlayTime(kTimerKey, time, runtime::Handler(this, &UITip::CloseByTimer));
}

// Both modes' toasts share the timer's key, so the latest timer stands for every toast still up: a
// main-mode toast shown as the mini-game starts would otherwise stay drawn after the return.
void UITip::CloseByTimer() {
  UIManager* ui = UIManager::inst();
  for (GameType mode : {GameType::MainGames, GameType::MiniGames}) {
    UIBase* tip = ui->GetUIBase(mode, UIType::UITip);
    if (!tip || !tip->Obj() || !tip->Obj()->activeSelf()) continue;
    // One listing stands for the type: the first toast closed takes it, the others only hide.
    if (tip->IsListed()) {
      tip->Close();
    } else {
      tip->HideWindows();
    }
  }
}

void UITip::Close() { UIBase::Close(); }
