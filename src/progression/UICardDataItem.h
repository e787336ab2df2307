#pragma once
// One card of the collection: its model, level, name and piece bar; a tap
// opens the card on its own.
#include <memory>

#include "progression/CardData.h"
#include "ui/ModelToIcon.h"
#include "ui/UIView.h"

class Button_Zu;

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

class UICardDataItem_View : public UIView {
 public:
  explicit UICardDataItem_View(engine::Node* root);
  engine::RawImage* _RawImg_Icon;
  engine::Text* _Text_Level;
  engine::Text* _Text_Name;
  engine::Text* _Text_Attribute;
  engine::Image* _Img_SliderFill;
  engine::Text* _Text_CurNumberAndSum_Left;
  Button_Zu* _Btn_OnClick;
};

class UICardDataItem {
 public:
  static constexpr const char* templateName = "_ItemUICardDataItem";

  UICardDataItem(std::shared_ptr<Card::CardData> cardData, engine::Node* parent);
  void Flush();
  void KillModelToIcon();

  std::shared_ptr<Card::CardData> cardData;
  engine::Ref<engine::Node> obj;
  std::unique_ptr<UICardDataItem_View> view;
  std::unique_ptr<ModelToIcon_Card> modelToIcon;
};
