#pragma once
// The pause window: Ok leaves the game as a quit, No and the close button resume.
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Text;
}

class UIMiniGamesExitWindow_View : public UIView {
 public:
  explicit UIMiniGamesExitWindow_View(engine::Node* root);
  engine::Node* _Tsfm_Window;
  Button_Zu* _Btn_OK;
  engine::Text* _Text_BtnOK;
  Button_Zu* _Btn_NO;
  engine::Text* _Text_BtnNO;
  Button_Zu* _Btn_Close;
  engine::Text* _Text_Content;
};

class UIMiniGamesExitWindow : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void Confirm();
  void Resume();

  std::unique_ptr<UIMiniGamesExitWindow_View> view;
};
