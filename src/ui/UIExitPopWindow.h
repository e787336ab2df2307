#pragma once
// The exit dialog on layer System, above everything: opened when the Back key
// is released; Exit quits in an orderly way, Cancel closes it.
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine { class Text; }

class UIExitPopWindow_View : public UIView {
 public:
  explicit UIExitPopWindow_View(engine::Node* root);
  engine::Node* _Tsfm_Window;
  engine::Text* _Text_Title;
  engine::Text* _Text_Content;
  Button_Zu* _Btn_Exit;
  engine::Text* _Text_Exit;
  Button_Zu* _Btn_Cancel;
  engine::Text* _Text_Cancel;
};

class UIExitPopWindow : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void OnExit();
  std::unique_ptr<UIExitPopWindow_View> view;
};
