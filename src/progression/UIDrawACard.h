/*
 * Declares the draw window, its view and the group of widgets that makes up a draw button. Init
 * has to run before the other methods, as it creates the view they use; the paper model exists
 * only between Open and Close.
 */
#pragma once
// The card-draw window: a single and a ten-card draw bought with tokens, and
// the way into the collection. A draw that goes through opens the reveal.
#include <memory>
#include <string>

#include "ui/UIBase.h"
#include "ui/ModelToIcon.h"
#include "ui/UIView.h"

class Button_Zu;

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

class UIDrawACard_View : public UIView {
 public:
  explicit UIDrawACard_View(engine::Node* root);
  // One draw button with its two backgrounds, name and price. Grouping them lets a single FlushBtn
  // serve both draws.
  struct DrawButton {
    Button_Zu* _Btn_DrawCard = nullptr;
    engine::Image* _Img_BtnBg_DrawCard = nullptr;
    engine::Image* _Img_BtnBg_DrawCard_NotCant = nullptr;
    engine::Text* _Text_BtnName_DrawCard = nullptr;
    engine::Node* _Tsfm_NeedValue_DrawCard = nullptr;
    engine::Text* _Text_NeedValue_DrawCard = nullptr;
  };
  engine::Node* _Tsfm_Top;
  engine::Node* _Tsfm_TopLeft;
  Button_Zu* _Btn_OpenCardDataUI;
  engine::Text* _Text_OpenCardDataBtn;
  engine::Image* _Img_Red_OpenCardDataUIBtn;
  Button_Zu* _Btn_Close;
  engine::Node* _Tsfm_Content;
  engine::Node* _Tsfm_Middle;
  engine::RawImage* _RawImg_Icon;
  engine::Node* _Tsfm_Down;
  DrawButton draw1, draw10;

 private:
  // Fills a DrawButton from the node names ending in n, which is "1" or "10".
  DrawButton Bind(const std::string& n);
};

class UIDrawACard : public UIBase {
 public:
  static constexpr const char* paperModel = "card_Paper";

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void OnUpdata() override {}
  void FlushBtnActive();
  void DrawACard_One();
  void DrawACard_More();

  std::unique_ptr<UIDrawACard_View> view;
  // The paper model shown while the window is open; KillModel ends it and clears the pointer.
  std::unique_ptr<ModelToIcon_Card> modelToIcon;

 private:
  void FlushBtn(UIDrawACard_View::DrawButton& btn, const std::string& price);
  void KillModel();
};
