/*
 * Fills a window for one card from the card id passed to Open. Init resolves the widgets once, and
 * Open builds a fresh CardData from the id, writes the labels and the bar, and has MakeRig put the
 * card's model into the raw image. The data and the model rig live in members, so the rig outlasts
 * Open and is torn down by the next Open or by Close. A locked card keeps its name, level and
 * pieces but hides both attribute panels.
 */
#include "progression/UIShowACard.h"

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "progression/CardView.h"
#include "ui/Button_Zu.h"
#include "ui/ModelToIcon.h"

using namespace Card::CardView;

// Paths are relative to the window root and must match the prefab's node names exactly. Init asks
// complete() before it touches a widget, so a renamed node disables the window instead of leaving
// a null pointer in use.
UIShowACard_View::UIShowACard_View(engine::Node* root) : UIView(root, "UIShowACard") {
  _Tsfm_Top = Node("_Tsfm_Top");
  _Tsfm_TopLeft = Node("_Tsfm_Top/_Tsfm_TopLeft");
  _Btn_Close = Get<Button_Zu>("_Tsfm_Top/_Btn_Close");
  _Tsfm_Down = Node("_Tsfm_Down");
  _Tsfm_Content = Node("_Tsfm_Content");
  const std::string c = "_Tsfm_Content/";
  _Tsfm_EarningsType = Node(c + "_Tsfm_EarningsType");
  _Text_EarningsType = Get<engine::Text>(c + "_Tsfm_EarningsType/_Text_EarningsType");
  _Tsfm_Name = Node(c + "_Tsfm_Name");
  _Text_Name = Get<engine::Text>(c + "_Tsfm_Name/_Text_Name");
  _Img_ModelBg = Get<engine::Image>(c + "_Img_ModelBg");
  _RawImg_Model = Get<engine::RawImage>(c + "_RawImg_Model");
  _Tsfm_LevelSlider = Node(c + "_Tsfm_LevelSlider");
  _Img_SliderFill = Get<engine::Image>(c + "_Tsfm_LevelSlider/Slider/_Img_SliderFill");
  _Text_CurNumberAndSum_Left = Get<engine::Text>(c + "_Tsfm_LevelSlider/Slider/_Text_CurNumberAndSum_Left");
  _Text_CurNumberAndSum_Right = Get<engine::Text>(c + "_Tsfm_LevelSlider/Slider/_Text_CurNumberAndSum_Right");
  _Text_Unlock = Get<engine::Text>(c + "_Text_Unlock");
  _Tsfm_Attribute = Node(c + "_Tsfm_Attribute");
  _Tsfm_Consumer = Node(c + "_Tsfm_Attribute/_Tsfm_Consumer");
  _Text_Attribute_Consumer_1 = Get<engine::Text>(c + "_Tsfm_Attribute/_Tsfm_Consumer/_Text_Attribute_Consumer_1");
  _Text_Attribute_Consumer_2 = Get<engine::Text>(c + "_Tsfm_Attribute/_Tsfm_Consumer/_Text_Attribute_Consumer_2");
  _Tsfm_Tutor = Node(c + "_Tsfm_Attribute/_Tsfm_Tutor");
  _Text_Attribute_Tutor = Get<engine::Text>(c + "_Tsfm_Attribute/_Tsfm_Tutor/_Text_Attribute_Tutor");
  _Tsfm_Level = Node(c + "_Tsfm_Level");
  _Text_CurLevel = Get<engine::Text>(c + "_Tsfm_Level/_Text_CurLevel");
}

// An incomplete view is marked unusable before UIBase::Init runs, and the second check then stops
// before the button is touched. The click listener holds a Ref and tests it when tapped, so a tap
// does nothing once the Ref no longer resolves.
void UIShowACard::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIShowACard_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  engine::Ref<UIShowACard> self = ref<UIShowACard>();
  view->_Btn_Close->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
}

void UIShowACard::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  UIBase::Open(param);
  // Opening again without a Close in between would otherwise leave the previous card's rig behind.
  // On the first open the pointer is still empty, so KillRig has to accept that.
  KillRig(modelToIcon);
  cardData = std::make_unique<Card::CardData>(param.ToString());
  const Card::CardData& card = *cardData;
  SetText(view->_Text_CurLevel, std::to_string(card.curLevel));
  SetText(view->_Text_Name, card.name);
  const float needed = cardData->GetNextNeedValue();
  const float pieces = cardData->Number();
  // The left label shows pieces against the amount needed, and the right one the level those
  // pieces lead to: at level 3 it reads 4.
  SetText(view->_Text_CurNumberAndSum_Left, PiecesText(pieces, needed));
  SetText(view->_Text_CurNumberAndSum_Right, std::to_string(card.curLevel + 1));
  SetFill(view->_Img_SliderFill, pieces, needed);
  SetText(view->_Text_EarningsType, Lang(card.GetCardType() == Card::CardType::Consumer ? "10" : "9"));
  modelToIcon = MakeRig(card, view->_RawImg_Model, 1000.0f, 1000.0f, 1.0f, true);
  SetActive(view->_Img_ModelBg->node(), card.isUnlock);
  // The text of attribute_Tutor decides the panel: non-empty shows the tutor panel, empty the
  // consumer panel, and a locked card neither. The texts below are written regardless, so a hidden
  // panel holds current values too.
  SetActive(view->_Tsfm_Tutor, card.isUnlock && !card.attribute_Tutor.empty());
  SetActive(view->_Tsfm_Consumer, card.isUnlock && card.attribute_Tutor.empty());
  SetText(view->_Text_Attribute_Tutor, card.attribute_Tutor);
  SetText(view->_Text_Attribute_Consumer_1, card.attribute_Consumer_1);
  SetText(view->_Text_Attribute_Consumer_2, card.attribute_Consumer_2);
  SetText(view->_Text_Unlock, card.isUnlock ? std::string() : Lang("notUnlock"));
}

void UIShowACard::Close() {
  UIBase::Close();
  KillRig(modelToIcon);
}
