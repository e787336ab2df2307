/*
 * Shows one consumer type as a row and passes its presses on to PressRoster. FlushUI reads the
 * model, settles every text, colour and visibility in local variables and then writes them to the
 * widgets in one pass. It also stores isUnlock, which SetActive needs to decide whether the model
 * icon may be built. A row marked isHide by the constructor stays off whatever tab is chosen.
 */
#include "ui/UIChapterManager_ItemConsumer.h"

#include "club/ConsumerAttribute.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "tables/ConfigConsumer.h"
#include "ui/Button_Zu.h"
#include "ui/ModelToIcon.h"

UIChapterManagerItem_Consumer_View::UIChapterManagerItem_Consumer_View(engine::Node* root)
    : UIView(root, "UIChapterManagerItem_Consumer") {
  _RawImg_Icon = Get<engine::RawImage>("Left/ImgIconBg/_RawImg_Icon");
  _Img_LevelBg = Get<engine::Image>("Left/_Img_LevelBg");
  _Text_Level = Get<engine::Text>("Left/_Img_LevelBg/_Text_Level");
  _Text_Name = Get<engine::Text>("Centre/_Text_Name");
  _Text_Unlock = Get<engine::Text>("Centre/_Text_Unlock");
  _Tsfm_EffectContent = Node("Centre/_Tsfm_EffectContent");
  const std::string e = "Centre/_Tsfm_EffectContent/";
  _Tsfm_EffectItem1 = Node(e + "_Tsfm_EffectItem1");
  _Text_LeftValue_Item1 = Get<engine::Text>(e + "_Tsfm_EffectItem1/_Text_LeftValue_Item1");
  _Tsfm_Right_Item1 = Node(e + "_Tsfm_EffectItem1/_Tsfm_Right_Item1");
  _Img_RightIcon_Item1 = Get<engine::Image>(e + "_Tsfm_EffectItem1/_Tsfm_Right_Item1/_Img_RightIcon_Item1");
  _Text_RightValue_Item1 = Get<engine::Text>(e + "_Tsfm_EffectItem1/_Tsfm_Right_Item1/_Text_RightValue_Item1");
  _Tsfm_EffectItem2 = Node(e + "_Tsfm_EffectItem2");
  _Text_LeftValue_Item2 = Get<engine::Text>(e + "_Tsfm_EffectItem2/_Text_LeftValue_Item2");
  _Tsfm_Right_Item2 = Node(e + "_Tsfm_EffectItem2/_Tsfm_Right_Item2");
  _Img_RightIcon_Item2 = Get<engine::Image>(e + "_Tsfm_EffectItem2/_Tsfm_Right_Item2/_Img_RightIcon_Item2");
  _Text_RightValue_Item2 = Get<engine::Text>(e + "_Tsfm_EffectItem2/_Tsfm_Right_Item2/_Text_RightValue_Item2");
  _Btn_OnClick = Get<Button_Zu>("Right/_Btn_OnClick");
  _Img_BtnBg = Get<engine::Image>("Right/_Btn_OnClick/_Img_BtnBg");
  _Tsfm_BtnTop = Node("Right/_Btn_OnClick/_Img_BtnBg/_Tsfm_BtnTop");
  _Img_BtnIcon = Get<engine::Image>("Right/_Btn_OnClick/_Img_BtnBg/_Tsfm_BtnTop/_Img_BtnIcon");
  _Text_BtnContent = Get<engine::Text>("Right/_Btn_OnClick/_Img_BtnBg/_Tsfm_BtnTop/_Text_BtnContent");
  _Text_BtnUnlock = Get<engine::Text>("Right/_Btn_OnClick/_Img_BtnBg/_Text_BtnUnlock");
}

namespace UIChapterManager_Item {

Item_Consumer::Item_Consumer(engine::Node* row, std::int32_t index, ConsumerAttribute* model)
    : ItemBase(row), consumerAttribute(model) {
  info.index = index;
  info.contentType = "1";
  info.type = ItemType::Consumer;
  // A null model leaves soleID at its initial value; the row still exists, and FlushUI logs an
  // error for it.
  if (model) info.soleID = model->soleID;
  view = std::make_unique<UIChapterManagerItem_Consumer_View>(row);
  if (view->complete()) Label(view->_Text_BtnUnlock, Lang("39"));
  // Types unlocked from the start are not for sale.
  if (const ConfigConsumer* config = ConfigConsumer::Tem(info.soleID); config && config->defaultUnlock) isHide = true;
}

// Returns whether the row ends up visible. isHide is tested before the base class compares the
// content type, so a hidden row cannot come back when its tab is selected.
bool Item_Consumer::SetActive(const std::string& contentType) {
  if (isHide) {
    SetRowActive(false);
    KillIcon();
    return false;
  }
  const bool shown = ItemBase::SetActive(contentType);
  if (!shown) return false;
  // The icon waits until the row is unlocked and shown, and an existing one is kept. isUnlock
  // dates from the last FlushUI, so a type unlocked since then gets its icon at the next redraw.
  if (isUnlock && !modelToIcon && consumerAttribute && view && view->complete())
    modelToIcon = std::make_unique<ModelToIcon>(consumerAttribute->GetModelID(), view->_RawImg_Icon);
  SetLayout();
  return true;
}

void Item_Consumer::FlushUI() {
  if (isHide) {
    SetRowActive(false);
    return;
  }
  if (!consumerAttribute) {
    engine::Log::Error("tutor control is null !!!");
    return;
  }
  if (!view || !view->complete()) return;
  ConsumerAttribute& model = *consumerAttribute;
  // Cleared on each redraw, so the reason for an earlier lock does not outlive the lock.
  message_OnClick.reset();
  const std::int32_t level = model.GetLevel();
  isUnlock = model.GetIsUnlock();
  info.unlock = isUnlock;

  std::string levelText = Format("Lv {0}", std::to_string(level));
  std::string badge = "bg_gezi_3";
  std::string unlockText;
  engine::Color unlockColor = Blue();
  std::string background = "btn_chengse2";
  std::string cost = "0";
  std::string btnUnlockText = Lang("39");
  // The defaults describe an unlocked row below its top level, apart from enabled, which has to be
  // earned. Each branch below changes just what differs.
  bool enabled = false, btnTop = true, btnUnlock = false, effects = true, right = true;

  if (isUnlock) {
    cost = CostText(model.GetUpgradeNeedValue());
    // Tested before GetIsCanUpgrade because the top level has no next step: the price and the
    // next-level values are hidden and the button shows the Lang("20") text instead.
    if (model.GetIsLevelMax()) {
      levelText = Lang("20");
      btnTop = false;
      btnUnlock = true;
      btnUnlockText = Lang("20");
      right = false;
      background = "btn_huise2";
    } else if (model.GetIsCanUpgrade()) {
      enabled = true;
    } else {
      background = "btn_huise2";
    }
  } else {
    cost = CostText(model.GetUnlockNeedValue());
    enabled = model.GetIsCanUnlock();
    btnUnlock = true;
    right = false;
    // Two locked states are told apart. With the condition met, the level, effects and price stay
    // visible and the button is grey until GetIsCanUnlock agrees. With it unmet, price and effects
    // give way to a red text naming the condition, which is also kept as the press message.
    if (model.GetIsCanUnlockCondition()) {
      if (!enabled) background = "btn_huise2";
    } else {
      levelText = Lang("39");
      badge = "bg_gezi_4";
      btnTop = false;
      effects = false;
      background = "btn_huise2";
      unlockText = Format(Lang("40"), Lang(model.unlockCondition));
      unlockColor = Red();
      message_OnClick = unlockText;
    }
  }

  Label(view->_Text_Name, model.GetName());
  Label(view->_Text_Level, levelText);
  Sprite(view->_Img_LevelBg, badge);
  Label(view->_Text_Unlock, unlockText);
  Tint(view->_Text_Unlock, unlockColor);
  Sprite(view->_Img_BtnBg, background);
  Label(view->_Text_BtnContent, cost);
  Label(view->_Text_BtnUnlock, btnUnlockText);
  Show(view->_Tsfm_BtnTop, btnTop);
  Show(view->_Text_BtnUnlock->node(), btnUnlock);
  Show(view->_Tsfm_EffectContent, effects);
  Label(view->_Text_LeftValue_Item1, model.GetEffectValue_UI(1, level));
  Label(view->_Text_LeftValue_Item2, model.GetEffectValue_UI(2, level));
  Show(view->_Tsfm_Right_Item1, right);
  Show(view->_Tsfm_Right_Item2, right);
  // The left column holds the present level and the right one the next: at level 3 the pairs are
  // the effects of levels 3 and 4. A row that hides the right column does not ask the model for
  // level + 1.
  if (right) {
    Label(view->_Text_RightValue_Item1, model.GetEffectValue_UI(1, level + 1));
    Label(view->_Text_RightValue_Item2, model.GetEffectValue_UI(2, level + 1));
  }
  if (view->_Btn_OnClick->interactable() != enabled) view->_Btn_OnClick->SetInteractable(enabled);
  // Covers a row that is already on screen when it becomes unlocked. An inactive row gets its icon
  // from SetActive when it is shown.
  if (isUnlock && !modelToIcon && row() && row()->activeSelf()) modelToIcon = std::make_unique<ModelToIcon>(model.GetModelID(), view->_RawImg_Icon);
}

void Item_Consumer::OnClick() {
  if (!consumerAttribute || !view || !view->complete() || isHide) return;
  // The lambda reads the button's state at the moment PressRoster calls it, not a value captured
  // beforehand.
  PressRoster(*consumerAttribute, [this] { return view->_Btn_OnClick->interactable(); });
}

}  // namespace UIChapterManager_Item
