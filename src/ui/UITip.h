#pragma once
// The toast: a short text on layer Top that closes itself 1.5 s after its
// latest opening (a new toast replaces the text and restarts the wait). The
// toasts of both game modes share one timer, whose end closes every toast up.
#include <memory>

#include "engine/anim/Animator.h"
#include "ui/UIBase.h"
#include "ui/UIView.h"

namespace engine { class Text; }

class UITip_View : public UIView {
 public:
  explicit UITip_View(engine::Node* root);
  engine::Text* _Text_Message;
};

class UITip : public UIBase {
 public:
  static constexpr const char* animPopName = "pop";
  static constexpr const char* kTimerKey = "TimingCloseUITip";
  static constexpr double kShowSeconds = 1.5;

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void TimingCloseUI(float time);

  std::unique_ptr<UITip_View> view;

 private:
  void CloseByTimer();
  engine::Ref<engine::Animator> animator;
};
