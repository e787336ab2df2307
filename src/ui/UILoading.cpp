/*
 * Runs the curtain as a chain of tweens: Open fades in, its completion closes the world map and
 * starts the bar, and the bar's completion calls Close, which fades out before the base class
 * closes the window. The callbacks hold only a Ref to the window, so a step does nothing once the
 * window is gone.
 */
#include "ui/UILoading.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tables/ConfigManager.h"
#include "ui/UIGame.h"
#include "ui/UIManager.h"

UILoading_View::UILoading_View(engine::Node* root) : UIView(root, "UILoading") {
  _Rect_Parent = Get<engine::UiRect>("Pop/_Rect_Parent");
  _Img_bg = Get<engine::Image>("Pop/_Rect_Parent/_Img_bg");
  _Img_pro = Get<engine::Image>("Pop/_Rect_Parent/_Img_pro");
  _Text_Message = Get<engine::Text>("Pop/_Text_Message");
}

void UILoading::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UILoading_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  view->_Text_Message->SetText(ConfigManager::inst().GetLanguage(std::string("loading")).value_or("Loading..."));
  fillAmountMax = view->_Rect_Parent->size.x;
}

float UILoading::barValue() const {
  return view && view->_Img_bg ? view->_Img_bg->fillAmount() : 0;
}

void UILoading::SetBar(float v) {
  view->_Img_bg->SetFillAmount(v);
  if (auto* r = view->_Img_pro->node()->GetComponent<engine::UiRect>()) r->anchoredPosition = {fillAmountMax * v, 0};
}

engine::Tween UILoading::PlayFloatTween(float startValue, float endValue, float duration,
                                        std::function<void(float)> onUpdate, std::function<void()> onComplete) {
  return engine()
      .tweens()
      .Float(startValue, endValue, duration, std::move(onUpdate))
      .SetTarget(Obj())
      .OnComplete(std::move(onComplete));
}

void UILoading::Open(const runtime::Box& gameOverType) {
  if (!IsInitialised()) return;
  if (!canvasGroupRef) {
    auto* g = Obj()->GetComponent<engine::CanvasGroup>();
    if (!g) g = Obj()->AddComponent<engine::CanvasGroup>();
    canvasGroupRef = g->ref<engine::CanvasGroup>();
  }
  canvasGroup = canvasGroupRef.get();
  // A null parameter fades in from 0. Any other starts at 1, so the first tween runs from 1 to 1
  // and just holds the curtain for its half second.
  const float start = gameOverType.IsNull() ? 0.0f : 1.0f;
  canvasGroup->SetAlpha(start);
  SetBar(0);
  UIBase::Open(gameOverType);
  engine::Ref<UILoading> self = ref<UILoading>();
  auto setAlpha = [self](float a) {
    if (auto* w = self.get(); w && w->canvasGroup) w->canvasGroup->SetAlpha(a);
  };
  PlayFloatTween(start, 1, kFadeSeconds, setAlpha, [self, gameOverType] {
    UILoading* w = self.get();
    if (!w) return;
    UIManager::inst()->OnClose(UIType::UIWorldMap);
    w->PlayFloatTween(0, 1, kBarSeconds, [self](float v) {
      if (auto* l = self.get()) l->SetBar(v);
    }, [self, gameOverType] {
      UILoading* l = self.get();
      if (!l) return;
      if (!gameOverType.IsNull() && gameOverType.ToString() == "Win")
        if (auto* game = dynamic_cast<UIGame*>(UIManager::inst()->GetUIBase(UIType::UIGame))) game->ShowDiamondEffect();
      l->Close();
    });
  });
}

void UILoading::Close() {
  if (!IsInitialised() || !canvasGroup) {
    UIBase::Close();
    return;
  }
  canvasGroup->SetAlpha(1);
  engine::Ref<UILoading> self = ref<UILoading>();
  PlayFloatTween(1, 0, kFadeSeconds, [self](float a) {
    if (auto* w = self.get(); w && w->canvasGroup) w->canvasGroup->SetAlpha(a);
  }, [self] {
    // Names the base version because a plain Close() would enter this override again and start
    // another fade.
    if (auto* w = self.get()) w->UIBase::Close();
  });
  if (PlayAdsInterstitial) {
    // Emptied before the call, so the action runs once even if it leads back into Close. It runs
    // as the fade-out starts, not after it.
    auto action = std::move(PlayAdsInterstitial);
    PlayAdsInterstitial = nullptr;
    engine::Engine::Guard("UILoading interstitial", action);
  }
}
