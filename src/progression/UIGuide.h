#pragma once
// The tutorial overlay on layer Guide: a dark background, the narration box
// and a full-screen button whose tap goes to the step.
#include <memory>

#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UIGuide_View : public UIView {
 public:
  explicit UIGuide_View(engine::Node* root);
  engine::Image* _Img_Bg;
  engine::Node* _GO_NarrateContetn;
  engine::Image* _Img_NarrateContetnBg;
  engine::Text* _Text_NarrateContetn;
  engine::Image* _Img_Icon;
  engine::Text* _Text_Close;
  Button_Zu* _Btn_OnClick;
};

class UIGuide : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  std::unique_ptr<UIGuide_View> view;
};
