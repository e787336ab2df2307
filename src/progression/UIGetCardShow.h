/*
 * Holds the state a card reveal needs while it runs on past any single call: the list of cards,
 * the index of the one being shown, the current fill tween, and a flag with a time for the opening
 * animation. The view class gathers pointers to the nodes and widgets, and the window class works
 * through it.
 */
#pragma once
// The reveal after a draw: a short opening animation, then the drawn cards one
// by one, each with its piece bar filling (and refilling once per level gained).
#include <memory>

#include "engine/tween/Tweens.h"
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

// The pointers have no initialisers, so the constructor has to set each one before it is read.
// They are plain pointers: destroying the view deletes none of the nodes or widgets.
class UIGetCardShow_View : public UIView {
 public:
  explicit UIGetCardShow_View(engine::Node* root);
  Button_Zu* _Btn_Bg;
  engine::Node* _Tsfm_Content;
  engine::Node* _Tsfm_EarningsType;
  engine::Text* _Text_EarningsType;
  engine::Node* _Tsfm_Name;
  engine::Text* _Text_Name;
  engine::Node* _Anim_MainIcon;
  engine::Image* _Img_ModelBg;
  engine::RawImage* _RawImg_Model;
  engine::Image* _Img_NewGet;
  engine::Text* _Text_NewGet;
  engine::Node* _Tsfm_Level;
  engine::Text* _Text_CurLevel;
  engine::Image* _Img_SliderFill;
  engine::Text* _Text_CurNumberAndSum_Left;
  engine::Text* _Text_CurNumberAndSum_Right;
  engine::Node* _Tsfm_GetNumber;
  engine::Text* _Text_GetNumber;
  engine::Node* _Tsfm_Attribute;
  engine::Node* _Tsfm_Consumer;
  engine::Text* _Text_Attribute_Consumer_1;
  engine::Text* _Text_Attribute_Consumer_2;
  engine::Node* _Tsfm_Tutor;
  engine::Text* _Text_Attribute_Tutor;
  engine::Node* _Tsfm_Animation_1;
  engine::RawImage* _RawImg_Paper;
};

class UIGetCardShow : public UIBase {
 public:
  static constexpr float startAnimationTime = 1.6f;
  static constexpr const char* paperModel = "card_Paper_1@Idle";
  static constexpr const char* showSound = "Common:sound_eggmachine01";

  void Init(engine::Node* transform, UIType type) override;
  void Open(const runtime::Box& param) override;
  void Close() override;
  void OnUpdata() override;
  void ShowStartAnimation(bool show);
  void ShowNextCardData();
  void SetSliderFill(float pieces, float needed, std::int32_t level, float fillValue);
  // How long the bar of a card that gained this many pieces fills.
  static float FillSeconds(std::int32_t gained);

  // Null until a view is stored, and owned by this window alone.
  std::unique_ptr<UIGetCardShow_View> view;
  std::int32_t curShowCardIndex = 0;
  // Shared, so the list stays alive while the window holds it, even if the opener drops its own
  // pointer.
  std::shared_ptr<Card::CardDataList> datas;
  std::unique_ptr<ModelToIcon_Card> modelToIcon_Player;
  std::unique_ptr<ModelToIcon_Card> modelToIcon_Paper;
  // Kept as a member so that a fill in progress can still be reached after the call that started
  // it returns.
  engine::Tween SliderFillTweenAnimation;
  bool playStartAnimation = false;
  float curStartAnimationTime = 0;

 private:
  void OnTapBg();
  void StepFill(const Card::CardData& card, float value);
};
