/*
 * Declares the single-card window and the widget set it draws into. The window owns its view, the
 * card data and the model rig through unique pointers; the view comes from Init, the other two
 * from Open.
 */
#pragma once
// One card on its own: its model, level, piece bar and what it does for the club.
#include <memory>

#include "progression/CardData.h"
#include "ui/UIBase.h"
#include "ui/ModelToIcon.h"
#include "ui/UIView.h"

class Button_Zu;

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

// Plain pointers filled by the constructor's path lookups. Check complete() before using them.
class UIShowACard_View : public UIView {
 public:
  explicit UIShowACard_View(engine::Node* root);
  engine::Node* _Tsfm_Top;
  engine::Node* _Tsfm_TopLeft;
  Button_Zu* _Btn_Close;
  engine::Node* _Tsfm_Down;
  engine::Node* _Tsfm_Content;
  engine::Node* _Tsfm_EarningsType;
  engine::Text* _Text_EarningsType;
  engine::Node* _Tsfm_Name;
  engine::Text* _Text_Name;
  engine::Image* _Img_ModelBg;
  engine::RawImage* _RawImg_Model;
  engine::Node* _Tsfm_LevelSlider;
  engine::Image* _Img_SliderFill;
  engine::Text* _Text_CurNumberAndSum_Left;
  engine::Text* _Text_CurNumberAndSum_Right;
  engine::Text* _Text_Unlock;
  engine::Node* _Tsfm_Attribute;
  engine::Node* _Tsfm_Consumer;
  engine::Text* _Text_Attribute_Consumer_1;
  engine::Text* _Text_Attribute_Consumer_2;
  engine::Node* _Tsfm_Tutor;
  engine::Text* _Text_Attribute_Tutor;
  engine::Node* _Tsfm_Level;
  engine::Text* _Text_CurLevel;
};

class UIShowACard : public UIBase {
 public:
  void Init(engine::Node* transform, UIType type) override;
  // The parameter is the card id.
  void Open(const runtime::Box& param) override;
  // Besides closing, this releases the model rig, so code that hides the window should come
  // through here.
  void Close() override;
  void OnUpdata() override {}

  std::unique_ptr<UIShowACard_View> view;
  // Empty until the first Open, and replaced on each later one that gets past the initialised
  // check; do not keep references into it across opens.
  std::unique_ptr<Card::CardData> cardData;
  // Made after cardData in Open, from that same card.
  std::unique_ptr<ModelToIcon_Card> modelToIcon;
};
