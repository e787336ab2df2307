#pragma once
// The generic dialog on layer Top: a title, a message or a text input, and
// confirm and cancel buttons that answer a callback, then close.
#include <memory>
#include <optional>
#include <string>

#include "runtime/Handler.h"
#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Text;
class Image;
class InputField;
}  // namespace engine

struct UICommonPopWindowInfo {
  std::string title;
  std::string message;  // "input" asks for a text input
  std::string textBtnName_Ok;
  std::string textBtnName_Cancel;
  runtime::Handler callBack;
};

class UICommonPopWindow_View : public UIView {
 public:
  explicit UICommonPopWindow_View(engine::Node* root);
  engine::Image* _Img_Panel;
  engine::Node* _Tsfm_Bg;
  engine::Image* _Img_Bg;
  engine::Text* _Text_Title;
  Button_Zu* _Btn_Back;
  engine::Text* _Text_BtnBack;
  engine::Image* _Img_BackBtnBg;
  engine::Text* _Text_message;
  Button_Zu* _Btn_Ok;
  engine::Text* _Text_Ok;
  Button_Zu* _Btn_Cancel;
  engine::Text* _Text_Cance;
  engine::Node* _GO_Input;
  engine::InputField* _InputField_Content;
};

class UICommonPopWindow : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;

  std::unique_ptr<UICommonPopWindow_View> view;
  runtime::Handler callBack;
  bool isInput = false;
  std::optional<std::string> targetValue;

 private:
  void Answer(bool confirmed);
};
