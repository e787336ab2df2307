/*
 * Reveals drawn cards one after another. Open takes the list, shows the paper animation and notes
 * the time. OnUpdata ends that phase when the time is up, or a tap ends it early, and both lead to
 * ShowNextCardData. Each further tap shows the next card, and the tap after the last one closes
 * the window. While a card is shown, a tween calls StepFill to count its new pieces into the bar
 * and raise the level on the way.
 */
#include "progression/UIGetCardShow.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "platform/Common.h"
#include "progression/CardView.h"
#include "ui/Button_Zu.h"
#include "ui/ModelToIcon.h"

using namespace Card::CardView;

UIGetCardShow_View::UIGetCardShow_View(engine::Node* root) : UIView(root, "UIGetCardShow") {
  _Btn_Bg = Get<Button_Zu>("Panel/_Btn_Bg");
  _Tsfm_Content = Node("_Tsfm_Content");
  const std::string c = "_Tsfm_Content/";
  _Tsfm_EarningsType = Node(c + "_Tsfm_EarningsType");
  _Text_EarningsType = Get<engine::Text>(c + "_Tsfm_EarningsType/_Text_EarningsType");
  _Tsfm_Name = Node(c + "_Tsfm_Name");
  _Text_Name = Get<engine::Text>(c + "_Tsfm_Name/_Text_Name");
  _Anim_MainIcon = Node(c + "_Anim_MainIcon");
  _Img_ModelBg = Get<engine::Image>(c + "_Anim_MainIcon/_Img_ModelBg");
  _RawImg_Model = Get<engine::RawImage>(c + "_Anim_MainIcon/_RawImg_Model");
  _Img_NewGet = Get<engine::Image>(c + "_Anim_MainIcon/_Img_NewGet");
  _Text_NewGet = Get<engine::Text>(c + "_Anim_MainIcon/_Img_NewGet/_Text_NewGet");
  _Tsfm_Level = Node(c + "_Tsfm_Level");
  _Text_CurLevel = Get<engine::Text>(c + "_Tsfm_Level/_Text_CurLevel");
  _Img_SliderFill = Get<engine::Image>(c + "_Tsfm_Level/Slider/_Img_SliderFill");
  _Text_CurNumberAndSum_Left = Get<engine::Text>(c + "_Tsfm_Level/Slider/_Text_CurNumberAndSum_Left");
  _Text_CurNumberAndSum_Right = Get<engine::Text>(c + "_Tsfm_Level/Slider/_Text_CurNumberAndSum_Right");
  _Tsfm_GetNumber = Node(c + "_Tsfm_GetNumber");
  _Text_GetNumber = Get<engine::Text>(c + "_Tsfm_GetNumber/_Text_GetNumber");
  _Tsfm_Attribute = Node(c + "_Tsfm_Attribute");
  _Tsfm_Consumer = Node(c + "_Tsfm_Attribute/_Tsfm_Consumer");
  _Text_Attribute_Consumer_1 = Get<engine::Text>(c + "_Tsfm_Attribute/_Tsfm_Consumer/_Text_Attribute_Consumer_1");
  _Text_Attribute_Consumer_2 = Get<engine::Text>(c + "_Tsfm_Attribute/_Tsfm_Consumer/_Text_Attribute_Consumer_2");
  _Tsfm_Tutor = Node(c + "_Tsfm_Attribute/_Tsfm_Tutor");
  _Text_Attribute_Tutor = Get<engine::Text>(c + "_Tsfm_Attribute/_Tsfm_Tutor/_Text_Attribute_Tutor");
  _Tsfm_Animation_1 = Node("_Tsfm_Animation_1");
  _RawImg_Paper = Get<engine::RawImage>("_Tsfm_Animation_1/_RawImg_Paper");
}

void UIGetCardShow::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIGetCardShow_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  view->_Btn_Bg->CloseButtonSound();
  engine::Ref<UIGetCardShow> self = ref<UIGetCardShow>();
  view->_Btn_Bg->AddClickListener([self] {
    if (auto* w = self.get()) w->OnTapBg();
  });
  view->_Text_NewGet->SetText(Lang("UIGetCardShow_NewGet"));
}

void UIGetCardShow::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  // The content stays hidden until the opening ends. Tween and models left from an earlier showing
  // are removed first, since Open can come without a Close before it.
  ShowStartAnimation(true);
  SliderFillTweenAnimation.Kill();
  KillRig(modelToIcon_Player);
  KillRig(modelToIcon_Paper);
  modelToIcon_Paper = std::make_unique<ModelToIcon_Card>(paperModel, view->_RawImg_Paper, 1500.0f, 2732.0f, 1.0f);
  UIBase::Open(param);
  // Showing starts at the first card, and the start time is taken here for OnUpdata to measure
  // against.
  if (auto list = param.As<Card::CardDataList>()) {
    curShowCardIndex = 0;
    datas = list;
    playStartAnimation = true;
    curStartAnimationTime = engine().Time();
  }
}

void UIGetCardShow::OnUpdata() {
  if (!playStartAnimation) return;
  if (engine().Time() - curStartAnimationTime < startAnimationTime) return;
  // Cleared before the card is shown, so the following updates return at once and don't step
  // through the list by themselves.
  playStartAnimation = false;
  ShowStartAnimation(false);
  ShowNextCardData();
}

void UIGetCardShow::OnTapBg() {
  SliderFillTweenAnimation.Kill();
  // A tap during the opening ends it, so the first card is shown rather than passed over unseen.
  if (playStartAnimation) {
    playStartAnimation = false;
    ShowStartAnimation(false);
  }
  ShowNextCardData();
}

void UIGetCardShow::ShowStartAnimation(bool show) {
  SetActive(view->_Tsfm_Content, !show);
  SetActive(view->_Tsfm_Animation_1, show);
}

// Takes 0.4 seconds for each piece, held between 0.5 and 2. One piece takes 0.5 seconds, three
// take 1.2, and five or more take 2.
float UIGetCardShow::FillSeconds(std::int32_t gained) {
  return std::clamp(static_cast<float>(gained) * 0.4f, 0.5f, 2.0f);
}

// Shows the card at curShowCardIndex and then moves the index on, so between calls it points to
// the next card. With a single card the first call shows index 0, and the second finds 1 outside
// the list and closes. The previous model is removed before any return.
void UIGetCardShow::ShowNextCardData() {
  Common::PlaySoundEffect(showSound);
  KillRig(modelToIcon_Player);
  if (!datas) return;
  if (curShowCardIndex < 0 || curShowCardIndex >= static_cast<std::int32_t>(datas->size())) {
    Close();
    return;
  }
  std::shared_ptr<Card::CardData> card = (*datas)[static_cast<std::size_t>(curShowCardIndex)];
  SetActive(view->_Img_NewGet->node(), card->isNewGet);
  SetText(view->_Text_CurLevel, card->isUnlock ? "Lv." + std::to_string(card->curLevel) : Lang("notUnlock"));
  SetText(view->_Text_GetNumber, "+" + std::to_string(card->getNumber));
  SetText(view->_Text_Name, card->name);
  // The bar starts from the state before the draw: old pieces against the price of the old level.
  // A level missing from the table uses the card's own next price.
  auto before = card->needValueList.find(card->oldLevel);
  const float neededBefore = before != card->needValueList.end() ? before->second : card->GetNextNeedValue();
  SetSliderFill(card->oldNumber, neededBefore, card->oldLevel, card->oldNumber);
  SliderFillTweenAnimation.Kill();
  engine::Ref<UIGetCardShow> self = ref<UIGetCardShow>();
  // The tween holds weak handles to the window and the card, so it keeps neither alive and skips
  // its step when one of them is gone.
  std::weak_ptr<Card::CardData> shown = card;
  SliderFillTweenAnimation =
      engine()
          .tweens()
          .Float(card->oldNumber, card->oldNumber + static_cast<float>(card->getNumber), FillSeconds(card->getNumber),
                 [self, shown](float v) {
                   auto* w = self.get();
                   auto c = shown.lock();
                   if (w && c) w->StepFill(*c, v);
                 })
          .SetTarget(view->_Tsfm_Level);
  SetText(view->_Text_EarningsType, Lang(card->GetCardType() == Card::CardType::Consumer ? "10" : "9"));
  modelToIcon_Player = MakeRig(*card, view->_RawImg_Model, 1000.0f, 1000.0f, 1.0f, true);
  SetActive(view->_Img_ModelBg->node(), card->isUnlock);
  // An unlocked card shows one attribute block, tutor if it has tutor text and consumer otherwise.
  // A locked card shows neither and gets no effect.
  if (card->isUnlock) {
    SetActive(view->_Tsfm_Tutor, !card->attribute_Tutor.empty());
    SetActive(view->_Tsfm_Consumer, card->attribute_Tutor.empty());
    if (modelToIcon_Player) modelToIcon_Player->PlayEffect();
  } else {
    SetActive(view->_Tsfm_Tutor, false);
    SetActive(view->_Tsfm_Consumer, false);
  }
  SetText(view->_Text_Attribute_Tutor, card->attribute_Tutor);
  SetText(view->_Text_Attribute_Consumer_1, card->attribute_Consumer_1);
  SetText(view->_Text_Attribute_Consumer_2, card->attribute_Consumer_2);
  ++curShowCardIndex;
  // Turned off and on again so that the node is activated afresh for each card.
  view->_Anim_MainIcon->SetActive(false);
  view->_Anim_MainIcon->SetActive(true);
}

// Turns a running piece total, counted from the old level, into a level and a remainder by paying
// off one level after another. Take an old level of 2 with prices 5 for level 2 and 10 for level
// 3. At v = 7.3 the count is rounded up to 8, level 2 takes 5, and 3 pieces of 10 remain at level
// 3, with the bar at 2.3 of 10.
void UIGetCardShow::StepFill(const Card::CardData& card, float v) {
  float c = std::ceil(v);
  std::int32_t k = card.oldLevel;
  for (;;) {
    auto it = card.needValueList.find(k);
    // Stops at a level without a price, at a price of zero or less, or when the pieces don't cover
    // the next step.
    if (it == card.needValueList.end() || it->second <= 0 || c < it->second) break;
    c -= it->second;
    v -= it->second;
    ++k;
  }
  auto it = card.needValueList.find(k);
  const float needed = it != card.needValueList.end() ? it->second : card.GetNextNeedValue();
  SetSliderFill(c, needed, k, v);
}

// The label gets whole pieces while the bar gets the fractional value, so the bar can move
// smoothly between counts. The right label names the level being worked towards, one above the
// given level.
void UIGetCardShow::SetSliderFill(float pieces, float needed, std::int32_t level, float fillValue) {
  SetFill(view->_Img_SliderFill, fillValue, needed);
  SetText(view->_Text_CurNumberAndSum_Left, PiecesText(pieces, needed));
  SetText(view->_Text_CurNumberAndSum_Right, std::to_string(level + 1));
}

void UIGetCardShow::Close() {
  // Once the list is dropped and the flag cleared, a late update or tap can't show another card.
  // The tween is stopped before the models are removed.
  datas.reset();
  playStartAnimation = false;
  SliderFillTweenAnimation.Kill();
  UIBase::Close();
  KillRig(modelToIcon_Player);
  KillRig(modelToIcon_Paper);
}
