#pragma once
// The fighter choice before a game: steps through the tutors (not on level
// 1), shows the chosen one's level or that it is locked, and starts the game.
#include <memory>
#include <string>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Text;
class Image;
}  // namespace engine

class UIMiniGamesSetPlayer_View : public UIView {
 public:
  explicit UIMiniGamesSetPlayer_View(engine::Node* root);
  engine::Node* _Tsfm_Common;
  engine::Image* _Img_DialogueContentBg;
  engine::Text* _Text_DialogueContent;
  Button_Zu* _Btn_Control_Left;
  engine::Image* _Img_PlayerDataBg;
  engine::Text* _Text_PlayerData;
  Button_Zu* _Btn_Control_Right;
  Button_Zu* _Btn_StartGame;
  engine::Text* _Text_StartGame;
};

class UIMiniGamesSetPlayer : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void Flush(const std::string& soleID);
  void Control_GameStart();

  std::unique_ptr<UIMiniGamesSetPlayer_View> view;
};
