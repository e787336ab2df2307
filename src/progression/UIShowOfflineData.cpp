/*
 * Shows what one fixed tutor gives in offline time and lets the player upgrade that tutor. Init
 * writes the texts that stay the same, while FlushUI redraws the duration, the cost and the
 * maximum-level layout. FlushToken is the cheaper part, switching just the button state, and it
 * doubles as the listener for token balance changes between Open and Close. An upgrade goes
 * through LevelUp, which redraws everything afterwards.
 */
#include "progression/UIShowOfflineData.h"

#include <optional>

#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"

namespace {
// A key with no text gives an empty string, so its label goes blank rather than showing the key.
std::string Lang(const char* key) { return ConfigManager::inst().GetLanguage(std::string(key)).value_or(""); }
}  // namespace

UIShowOfflineData_View::UIShowOfflineData_View(engine::Node* root) : UIView(root, "UIShowOfflineData") {
  _Tsfm_Top = Node("_Tsfm_Top");
  _Btn_Close = Get<Button_Zu>("_Tsfm_Top/_Btn_Close");
  _Tsfm_TopLeft = Node("_Tsfm_Top/_Tsfm_TopLeft");
  _Tsfm_Content = Node("_Tsfm_Content");
  _Text_TypeName = Get<engine::Text>("_Tsfm_Content/_Text_TypeName");
  _Text_Name = Get<engine::Text>("_Tsfm_Content/Image/_Text_Name");
  _Text_Decripts = Get<engine::Text>("_Tsfm_Content/_Text_Decripts");
  _Text_BtnLevelUpDecripts = Get<engine::Text>("_Tsfm_Content/_Text_BtnLevelUpDecripts");
  _Tsfm_OffleTimeContent = Node("_Tsfm_Content/_Tsfm_OffleTimeContent");
  _Text_Attribute = Get<engine::Text>("_Tsfm_Content/_Tsfm_OffleTimeContent/_Text_Attribute");
  _Btn_LevelUp = Get<Button_Zu>("_Tsfm_Content/_Btn_LevelUp");
  _Img_LevelUpBtnBg = Get<engine::Image>("_Tsfm_Content/_Btn_LevelUp/_Img_LevelUpBtnBg");
  _Img_LevelUpBtnBg_NoCant = Get<engine::Image>("_Tsfm_Content/_Btn_LevelUp/_Img_LevelUpBtnBg_NoCant");
  _Text_BtnLevelUp = Get<engine::Text>("_Tsfm_Content/_Btn_LevelUp/_Text_BtnLevelUp");
  _Tsfm_BtnLevelUpGet = Node("_Tsfm_Content/_Btn_LevelUp/_Tsfm_BtnLevelUpGet");
  _Text_BtnLevelUpGetDiamond = Get<engine::Text>("_Tsfm_Content/_Btn_LevelUp/_Tsfm_BtnLevelUpGet/_Text_BtnLevelUpGetDiamond");
}

// Searches the control list on each call instead of caching a pointer. The result is null when no
// control carries the id, and callers must check for that.
TutorControl* UIShowOfflineData::Tutor() {
  for (const auto& c : TutorManager::inst().GetControls())
    if (c->soleID == kTutorID) return c.get();
  return nullptr;
}

// Writes the fixed labels once, after the view has proved complete.
void UIShowOfflineData::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIShowOfflineData_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  engine::Ref<UIShowOfflineData> self = ref<UIShowOfflineData>();
  view->_Btn_Close->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
  view->_Btn_LevelUp->AddClickListener([self] {
    if (auto* w = self.get()) w->LevelUp();
  });
  view->_Text_TypeName->SetText(Lang("9"));
  const std::string name = Lang("tutor:1Name");
  view->_Text_Name->SetText(name);
  std::string describe = Lang("showOfflineData_Descripts");
  // Puts the tutor's name in place of the first {0}; the 3 is the length of that mark. A text
  // without the mark is left as it is.
  if (auto at = describe.find("{0}"); at != std::string::npos) describe.replace(at, 3, name);
  view->_Text_Decripts->SetText(describe);
  view->_Text_BtnLevelUpDecripts->SetText(Lang("showOfflineData_BtnDescripts"));
  view->_Text_BtnLevelUp->SetText(Lang("6"));
}

void UIShowOfflineData::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  UIBase::Open(param);
  FlushUI();
  EventManager::inst().AddListener(EventName::REFRESH_DATA_PLAYER_TOKEN, runtime::Handler(this, &UIShowOfflineData::FlushToken));
}

// The handler is built again from the same object and method, so removal relies on it comparing
// equal to the one added in Open.
void UIShowOfflineData::Close() {
  EventManager::inst().RemoveListener(EventName::REFRESH_DATA_PLAYER_TOKEN,
                                      runtime::Handler(this, &UIShowOfflineData::FlushToken));
  UIBase::Close();
}

// The duration is drawn even when the tutor is not found; the cost and button parts are then
// skipped and keep their last state.
void UIShowOfflineData::FlushUI() {
  std::optional<std::string> duration;
  const double minutes = TutorManager::inst().GetValueExtra(TutorManager::ExtraValueType::OffLineOutput).ToDouble();
  // The extra value is in minutes and the formatter takes seconds, so 90 becomes 5400. If
  // formatting fails, the old text stays.
  if (ZuHelper::TryTimeDoubleToString_Common(minutes * 60.0, duration) && duration)
    view->_Text_Attribute->SetText(*duration + " <size=45>" + Lang("41") + "</size>");
  if (TutorControl* tutor = Tutor()) {
    std::string cost;
    if (ZuHelper::TryStringToString(tutor->GetUpgradeNeedValue(), cost)) view->_Text_BtnLevelUpGetDiamond->SetText(cost);
    // At the maximum level the cost row is hidden and the button label stretched over its whole
    // parent: anchors from 0 to 1 with zero size and offset. The activeSelf test makes this run
    // once, since nothing here shows the row again.
    if (tutor->GetIsLevelMax() && view->_Tsfm_BtnLevelUpGet->activeSelf()) {
      view->_Tsfm_BtnLevelUpGet->SetActive(false);
      if (auto* r = view->_Text_BtnLevelUp->node()->GetComponent<engine::UiRect>()) {
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->anchoredPosition = {0, 0};
        r->size = {0, 0};
      }
      view->_Text_BtnLevelUp->fontSize = 120;
      view->_Text_BtnLevelUp->SetText(Lang("20"));
    }
    FlushToken();
  }
  // The texts above may have changed width, so both rows are laid out again at once.
  ZuHelper::ForceRebuildLayoutImmediate(view->_Tsfm_BtnLevelUpGet);
  ZuHelper::ForceRebuildLayoutImmediate(view->_Tsfm_OffleTimeContent);
}

// The payload is ignored and the tutor asked directly, which lets FlushUI call this without an
// event. The two backgrounds are opposites, so one of them is on at a time.
void UIShowOfflineData::FlushToken(const runtime::Box&) {
  TutorControl* tutor = Tutor();
  if (!tutor) return;
  const bool can = tutor->GetIsCanUpgrade();
  view->_Btn_LevelUp->SetInteractable(can);
  view->_Img_LevelUpBtnBg->node()->SetActive(can);
  view->_Img_LevelUpBtnBg_NoCant->node()->SetActive(!can);
}

// A full FlushUI is needed here, because an upgrade can change the duration, the cost and the
// maximum-level state, not just the button.
void UIShowOfflineData::LevelUp() {
  if (TutorControl* tutor = Tutor()) {
    tutor->Upgrade();
    FlushUI();
  }
}
