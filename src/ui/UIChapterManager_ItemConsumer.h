/*
 * Declares the widget bindings of a consumer row and the row itself, which ties one
 * ConsumerAttribute to one node of the list.
 */
#pragma once
// A student-type row: unlocked and upgraded with tokens; a type whose unlock
// chapter is still closed answers a press with the chapter it needs.
#include <memory>

#include "ui/UIChapterManager_Item.h"
#include "ui/UIView.h"

class Button_Zu;
class ConsumerAttribute;
namespace engine {
class RawImage;
}

// The pointers refer to parts of the node tree under root and are looked up once, in the
// constructor. Users test complete() before following them.
class UIChapterManagerItem_Consumer_View : public UIView {
 public:
  explicit UIChapterManagerItem_Consumer_View(engine::Node* root);
  engine::RawImage* _RawImg_Icon;
  engine::Image* _Img_LevelBg;
  engine::Text* _Text_Level;
  engine::Text* _Text_Name;
  engine::Text* _Text_Unlock;
  engine::Node* _Tsfm_EffectContent;
  engine::Node* _Tsfm_EffectItem1;
  engine::Text* _Text_LeftValue_Item1;
  engine::Node* _Tsfm_Right_Item1;
  engine::Image* _Img_RightIcon_Item1;
  engine::Text* _Text_RightValue_Item1;
  engine::Node* _Tsfm_EffectItem2;
  engine::Text* _Text_LeftValue_Item2;
  engine::Node* _Tsfm_Right_Item2;
  engine::Image* _Img_RightIcon_Item2;
  engine::Text* _Text_RightValue_Item2;
  Button_Zu* _Btn_OnClick;
  engine::Image* _Img_BtnBg;
  engine::Node* _Tsfm_BtnTop;
  engine::Image* _Img_BtnIcon;
  engine::Text* _Text_BtnContent;
  engine::Text* _Text_BtnUnlock;
};

namespace UIChapterManager_Item {

class Item_Consumer : public ItemBase {
 public:
  Item_Consumer(engine::Node* row, std::int32_t index, ConsumerAttribute* model);
  bool SetActive(const std::string& contentType) override;
  void FlushUI() override;
  void OnClick() override;

  // Set in the constructor for types that are unlocked by default; it overrides the tab selection
  // and makes OnClick do nothing.
  bool isHide = false;
  std::unique_ptr<UIChapterManagerItem_Consumer_View> view;
  // A plain pointer that this class does not delete, so the model must outlive the row. It may be
  // null.
  ConsumerAttribute* consumerAttribute = nullptr;
};

}  // namespace UIChapterManager_Item
