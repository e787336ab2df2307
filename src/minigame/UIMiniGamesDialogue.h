#pragma once
// The closing dialogue after a win: shows its text for its seconds, then
// opens the result window as a win. Its background catches every tap.
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Text;
class Image;
}  // namespace engine

class UIMiniGamesDialogue_View : public UIView {
 public:
  explicit UIMiniGamesDialogue_View(engine::Node* root);
  engine::Node* _Tsfm_Common;
  engine::Image* _Img_TextBg;
  engine::Text* _Text_DialogueContent;
  Button_Zu* _Btn_Bg;
};

class UIMiniGamesDialogue : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void OnUpdata() override;

  std::unique_ptr<UIMiniGamesDialogue_View> view;
  double curDateTime = 0;
  double intervalTime = 0;
  bool isPlayTime = false;
};
