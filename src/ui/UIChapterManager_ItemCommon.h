#pragma once
// A club row: one of the current chapter's five common attributes, unlocked
// by chapter level and upgraded with the chapter's coins.
#include <memory>

#include "runtime/Box.h"

#include "ui/UIChapterManager_Item.h"
#include "ui/UIView.h"

class Button_Zu;

class UIChapterManagerItem_View : public UIView {
 public:
  explicit UIChapterManagerItem_View(engine::Node* root);
  engine::Image* _Img_Icon;
  engine::Text* _Text_ItemName;
  engine::Text* _Text_Content;
  Button_Zu* _Btn_OnClick;
  engine::Image* _Img_BtnBg;
  engine::Node* _Tsfm_Upgrad;
  engine::Image* _Img_BtnIcon;
  engine::Text* _Text_BtnValue;
  engine::Node* _Tsfm_Unlock;
  engine::Text* _Text_UnlcokContent;
};

namespace UIChapterManager_Item {

class Item_Common : public ItemBase {
 public:
  Item_Common(engine::Node* row, std::int32_t index, std::int32_t uid);
  void FlushUI() override;
  void OnClick() override;
  // The tracking source of "useCoin" for an attribute uid.
  static std::int32_t UseCoinSource(std::int32_t uid);

  std::unique_ptr<UIChapterManagerItem_View> view;

 private:
  // From the current chapter; false when it has no such attribute.
  bool RefreshInfo();
};

}  // namespace UIChapterManager_Item
