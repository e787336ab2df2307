/*
 * Shows one tutor as a row and passes its presses on to PressRoster. FlushUI turns the model's
 * state into texts, colours and a stored message that explains why a press cannot act.
 * TutorManager supplies what depends on neighbouring tutors: whether the row is listed at all, and
 * whether this tutor is next in line to be unlocked. SetActive relies on the isUnlock value left
 * by the last FlushUI when it decides about the model icon.
 */
#include "ui/UIChapterManager_ItemTutor.h"

#include <array>

#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/Button_Zu.h"
#include "ui/ModelToIcon.h"

UIChapterManagerItem_Tutor_View::UIChapterManagerItem_Tutor_View(engine::Node* root)
    : UIView(root, "UIChapterManagerItem_Tutor") {
  _RawImg_Icon = Get<engine::RawImage>("Left/ImgIconBg/_RawImg_Icon");
  _Img_LevelBg = Get<engine::Image>("Left/_Img_LevelBg");
  _Text_Level = Get<engine::Text>("Left/_Img_LevelBg/_Text_Level");
  _Text_Name = Get<engine::Text>("Centre/_Text_Name");
  _Text_Description = Get<engine::Text>("Centre/_Text_Description");
  _Tsfm_EffectContent = Node("Centre/_Tsfm_EffectContent");
  _Text_EffectValue = Get<engine::Text>("Centre/_Tsfm_EffectContent/_Text_EffectValue");
  _Btn_OnClick = Get<Button_Zu>("Right/_Btn_OnClick");
  _Img_BtnBg = Get<engine::Image>("Right/_Btn_OnClick/_Img_BtnBg");
  _Tsfm_Top = Node("Right/_Btn_OnClick/_Img_BtnBg/_Tsfm_Top");
  _Img_BtnIcon = Get<engine::Image>("Right/_Btn_OnClick/_Img_BtnBg/_Tsfm_Top/_Img_BtnIcon");
  _Text_BtnContent = Get<engine::Text>("Right/_Btn_OnClick/_Img_BtnBg/_Tsfm_Top/_Text_BtnContent");
  _Text_BtnUnlock = Get<engine::Text>("Right/_Btn_OnClick/_Img_BtnBg/_Text_BtnUnlock");
}

namespace UIChapterManager_Item {

Item_Tutor::Item_Tutor(engine::Node* row, std::int32_t index, TutorControl* model) : ItemBase(row), tutorControl(model) {
  info.index = index;
  info.contentType = "0";
  info.type = ItemType::Tutor;
  if (model) info.soleID = model->soleID;
  view = std::make_unique<UIChapterManagerItem_Tutor_View>(row);
  if (view->complete()) Label(view->_Text_BtnUnlock, Lang("39"));
}

// Two tests must pass: the base class matches the content type, then TutorManager checks the
// tutors above. The base may already have shown the row, so a failed second test has to switch it
// off again.
bool Item_Tutor::SetActive(const std::string& contentType) {
  bool shown = ItemBase::SetActive(contentType);
  if (!shown) return false;
  // A tutor is listed once the one two places above it is unlocked.
  if (!TutorManager::inst().IsTheTopTwoUnlock(info.index)) {
    SetRowActive(false);
    KillIcon();
    return false;
  }
  // Built on first showing and kept while it exists; a locked tutor gets none.
  if (isUnlock && !modelToIcon && tutorControl && view && view->complete())
    modelToIcon = std::make_unique<ModelToIcon>(tutorControl->GetModelID(), view->_RawImg_Icon);
  SetLayout();
  return true;
}

void Item_Tutor::FlushUI() {
  if (!tutorControl) {
    engine::Log::Error("tutor control is null !!!");
    return;
  }
  if (!view || !view->complete()) return;
  TutorControl& model = *tutorControl;
  // Starts without a message, so an upgradable or unlockable tutor does not keep the reason from
  // an earlier redraw.
  message_OnClick.reset();
  const std::int32_t level = model.GetLevel();
  isUnlock = model.GetIsUnlock();
  info.unlock = isUnlock;

  std::string description = model.GetDescription();
  engine::Color descriptionColor = Blue();
  std::string levelText = Format("Lv {0}", std::to_string(level));
  std::string badge = "bg_gezi_3";
  std::string background = "btn_chengse2";
  std::string cost = "0";
  std::string btnUnlockText = Lang("39");
  bool top = true, btnUnlock = false, effects = true;

  if (isUnlock) {
    cost = CostText(model.GetUpgradeNeedValue());
    // The top level is checked first, so a finished tutor answers with the Lang("28") text and not
    // with the Lang("22") one for an upgrade that is not possible yet.
    if (model.GetIsLevelMax()) {
      levelText = Lang("20");
      top = false;
      btnUnlock = true;
      btnUnlockText = Lang("20");
      background = "btn_huise2";
      message_OnClick = Lang("28");
    } else if (!model.GetIsCanUpgrade()) {
      background = "btn_huise2";
      message_OnClick = Lang("22");
    }
  } else {
    levelText = Lang("39");
    badge = "bg_gezi_4";
    btnUnlock = true;
    // IsLastUnlock fills both slots: the first is read as the price when it returns true, the
    // second as the reason when it returns false.
    std::array<std::optional<std::string>, 2> texts;
    if (TutorManager::inst().IsLastUnlock(info.index, texts)) {
      cost = CostText(texts[0]);
      // The next tutor in line keeps its price and effects in view beside the unlock text; if it
      // cannot be unlocked yet, the button turns grey and a press has a message to show.
      if (!model.GetIsCanUnlock()) {
        background = "btn_huise2";
        message_OnClick = Lang("21");
      }
    } else {
      top = false;
      effects = false;
      background = "btn_huise2";
      message_OnClick = texts[1].value_or("");
      // The same reason replaces the description, in red, so the player sees it without pressing.
      // It is empty if the manager gave none.
      description = *message_OnClick;
      descriptionColor = Red();
    }
  }

  Label(view->_Text_Name, model.GetName());
  Label(view->_Text_Description, description);
  Tint(view->_Text_Description, descriptionColor);
  Label(view->_Text_EffectValue, model.GetEffectValue_UI(1, level));
  Label(view->_Text_Level, levelText);
  Sprite(view->_Img_LevelBg, badge);
  Sprite(view->_Img_BtnBg, background);
  Label(view->_Text_BtnContent, cost);
  Label(view->_Text_BtnUnlock, btnUnlockText);
  Show(view->_Tsfm_Top, top);
  Show(view->_Text_BtnUnlock->node(), btnUnlock);
  Show(view->_Tsfm_EffectContent, effects);
  // SetActive covers rows that are shown later; this covers a tutor unlocked while its row is on
  // screen.
  if (isUnlock && !modelToIcon && row() && row()->activeSelf())
    modelToIcon = std::make_unique<ModelToIcon>(model.GetModelID(), view->_RawImg_Icon);
}

void Item_Tutor::OnClick() {
  if (!tutorControl || !view || !view->complete()) return;
  // No button test is passed, unlike in the consumer row, because this class does not disable the
  // button.
  PressRoster(*tutorControl);
}

}  // namespace UIChapterManager_Item
