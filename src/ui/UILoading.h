#pragma once
// The loading curtain on layer Loading: fades in (or holds opaque when opened
// with a parameter) for 0.5 s, runs its bar for 1 s, fades out for 0.5 s and
// closes itself. It stays listed until the end of the fade-out.
#include <functional>
#include <memory>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIBase.h"
#include "ui/UIView.h"

namespace engine {
class Text;
class Image;
class UiRect;
}  // namespace engine

class UILoading_View : public UIView {
 public:
  explicit UILoading_View(engine::Node* root);
  engine::UiRect* _Rect_Parent;
  engine::Image* _Img_bg;
  engine::Image* _Img_pro;
  engine::Text* _Text_Message;
};

class UILoading : public UIBase {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kBarSeconds = 1.0f;

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& gameOverType) override;
  void Close() override;
  engine::Tween PlayFloatTween(float startValue, float endValue, float duration, std::function<void(float)> onUpdate,
                               std::function<void()> onComplete);

  std::unique_ptr<UILoading_View> view;
  std::function<void()> PlayAdsInterstitial;
  float fillAmountMax = 0;
  float alpha() const { return canvasGroup ? canvasGroup->alpha : 0; }
  float barValue() const;

 private:
  void SetBar(float v);
  engine::Ref<engine::CanvasGroup> canvasGroupRef;
  engine::CanvasGroup* canvasGroup = nullptr;
};
