#pragma once
// The developer window listing the A/B groups as toggles; switching one on
// makes it the group of the run and stores it for the developer's next look.
#include <memory>
#include <vector>

#include "foundation/AbTest.h"
#include "ui/UIBase.h"
#include "ui/UIView.h"

class Button_Zu;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UISettingAbTest_View : public UIView {
 public:
  explicit UISettingAbTest_View(engine::Node* root);
  engine::Image* _Img_Panel;
  engine::Node* _Tsfm_Window;
  engine::Image* _Img_Bg;
  engine::Text* _Text_Title;
  Button_Zu* _Btn_Back;
  engine::Text* _Text_BtnBack;
  engine::Image* _Img_BackBtnBg;
  engine::Node* _Tsfm_Content;
  engine::Node* _GO_ToggleBase;
};

class UISettingAbTest : public UIBase {
 public:
  struct ToggleItem {
    ABTestType AbType = ABTestType::A;
    engine::Ref<engine::Node> gameobject;
  };

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  std::unique_ptr<UISettingAbTest_View> view;
  std::vector<ToggleItem> items;

 private:
  bool built = false;
};
