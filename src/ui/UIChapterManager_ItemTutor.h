#pragma once
// A tutor row: unlocked in list order and upgraded with tokens. Its button
// is never grey-disabled; a press that cannot act shows why instead.
#include <memory>

#include "ui/UIChapterManager_Item.h"
#include "ui/UIView.h"

class Button_Zu;
class TutorControl;
namespace engine {
class RawImage;
}

class UIChapterManagerItem_Tutor_View : public UIView {
 public:
  explicit UIChapterManagerItem_Tutor_View(engine::Node* root);
  engine::RawImage* _RawImg_Icon;
  engine::Image* _Img_LevelBg;
  engine::Text* _Text_Level;
  engine::Text* _Text_Name;
  engine::Text* _Text_Description;
  engine::Node* _Tsfm_EffectContent;
  engine::Text* _Text_EffectValue;
  Button_Zu* _Btn_OnClick;
  engine::Image* _Img_BtnBg;
  engine::Node* _Tsfm_Top;
  engine::Image* _Img_BtnIcon;
  engine::Text* _Text_BtnContent;
  engine::Text* _Text_BtnUnlock;
};

namespace UIChapterManager_Item {

class Item_Tutor : public ItemBase {
 public:
  Item_Tutor(engine::Node* row, std::int32_t index, TutorControl* model);
  bool SetActive(const std::string& contentType) override;
  void FlushUI() override;
  void OnClick() override;

  std::unique_ptr<UIChapterManagerItem_Tutor_View> view;
  TutorControl* tutorControl = nullptr;
};

}  // namespace UIChapterManager_Item
