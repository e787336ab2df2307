#pragma once
// The fight's screen: Left and Right halves send taps to the fighter, Back
// pauses; the token balance (read once) and the enemies still to beat.
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Text;
class Image;
}  // namespace engine

class UIMiniGames_View : public UIView {
 public:
  explicit UIMiniGames_View(engine::Node* root);
  engine::Node* _Tsfm_Common;
  Button_Zu* _Btn_Control_Left;
  Button_Zu* _Btn_Control_Right;
  engine::Node* _Tsfm_Top;
  engine::Node* _GO_TopContainerLeft;
  engine::Text* _Text_TopLeftNumber;
  engine::Node* _GO_Effect_GetDiamond_Wind;
  Button_Zu* _Btn_Back;
  engine::Image* _Img_RightShowValue;
  engine::Text* _Text_RightShowValue;
};

class UIMiniGames : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void Flush_MiniGamesEnemyValue(const runtime::Box& left);
  void Control_Left();
  void Control_Right();
  void Control_Close();

  std::unique_ptr<UIMiniGames_View> view;
};
