/*
 * Fills and redraws one attribute row and carries out its button press. FlushUI and OnClick both
 * start with RefreshInfo, so they work on the chapter that is current at that moment, not on the
 * one the row was built under. OnClick asks the attribute again whether it can act, then upgrades
 * or unlocks it and redraws. The coins are not taken in OnClick itself but in the handler passed
 * to Upgrade, which also reports the spending and announces the redraw.
 */
#include "ui/UIChapterManager_ItemCommon.h"

#include "club/AttributeBase.h"
#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventManager.h"
#include "foundation/ZuHelper.h"
#include "ui/Button_Zu.h"

UIChapterManagerItem_View::UIChapterManagerItem_View(engine::Node* root) : UIView(root, "UIChapterManagerItem") {
  _Img_Icon = Get<engine::Image>("_Img_Icon");
  _Text_ItemName = Get<engine::Text>("_Text_ItemName");
  _Text_Content = Get<engine::Text>("_Text_Content");
  _Btn_OnClick = Get<Button_Zu>("_Btn_OnClick");
  _Img_BtnBg = Get<engine::Image>("_Btn_OnClick/_Img_BtnBg");
  _Tsfm_Upgrad = Node("_Btn_OnClick/_Tsfm_Upgrad");
  _Img_BtnIcon = Get<engine::Image>("_Btn_OnClick/_Tsfm_Upgrad/_Img_BtnIcon");
  _Text_BtnValue = Get<engine::Text>("_Btn_OnClick/_Tsfm_Upgrad/_Text_BtnValue");
  _Tsfm_Unlock = Node("_Btn_OnClick/_Tsfm_Unlock");
  _Text_UnlcokContent = Get<engine::Text>("_Btn_OnClick/_Tsfm_Unlock/_Text_UnlcokContent");
}

namespace UIChapterManager_Item {

Item_Common::Item_Common(engine::Node* row, std::int32_t index, std::int32_t uid) : ItemBase(row) {
  info.index = index;
  info.uid = uid;
  info.contentType = "2";
  info.type = ItemType::Common;
  view = std::make_unique<UIChapterManagerItem_View>(row);
  if (!view->complete()) return;
  // The icon needs the attribute, so it waits for a successful lookup; the name is filled before
  // the lookup and can be shown either way.
  if (RefreshInfo()) Sprite(view->_Img_Icon, info.icon);
  Label(view->_Text_ItemName, info.name);
}

// Text keys are offsets from the uid: uid 101 reads name key "113" and content key "123", uid 1
// reads "13" and "23". On failure the attribute is null and the icon and unlock level keep their
// former values, so callers must stop on false.
bool Item_Common::RefreshInfo() {
  info.name = Lang(std::to_string(info.uid + 12));
  info.content = Lang(std::to_string(info.uid + 22));
  info.control = ChapterManager::inst()->GetCurChapterControl();
  info.attribute = info.control ? info.control->GetAttributeInfoDic().Find(std::to_string(info.uid)) : nullptr;
  if (!info.attribute) {
    engine::Log::Error("UIChapterManager: the current chapter has no attribute <" + std::to_string(info.uid) + ">");
    return false;
  }
  info.icon = info.attribute->iconName;
  info.unlockNeedLevel = info.attribute->unlockNeedLevel;
  return true;
}

void Item_Common::FlushUI() {
  if (!view || !view->complete() || !RefreshInfo()) return;
  Chapter::AttributeBase* attribute = info.attribute;
  Sprite(view->_Img_Icon, info.icon);
  Label(view->_Text_ItemName, info.name);
  info.unlock = attribute->GetIsUnlock();
  isUnlock = info.unlock;
  Label(view->_Text_Content, Format(info.content, attribute->GetOtherValue_UI(), "1"));
  bool canAct = false;
  if (info.unlock) {
    Show(view->_Tsfm_Upgrad, true);
    Show(view->_Tsfm_Unlock, false);
    // GetCanUpgrade fills the cost through this argument; if it stays empty, the price label is
    // blank.
    std::optional<std::string> cost;
    info.canUpgrade = attribute->GetCanUpgrade(info.control->GetCoin(), cost);
    Label(view->_Text_BtnValue, cost.value_or(""));
    canAct = info.canUpgrade;
  } else {
    Show(view->_Tsfm_Unlock, true);
    Show(view->_Tsfm_Upgrad, false);
    info.canUnlcok = attribute->GetCanUnlock(info.control->GetLevel());
    Label(view->_Text_UnlcokContent, Format(Lang("19"), std::to_string(info.unlockNeedLevel)));
    canAct = info.canUnlcok;
  }
  if (view->_Btn_OnClick->interactable() != canAct) view->_Btn_OnClick->SetInteractable(canAct);
  Sprite(view->_Img_BtnBg, canAct ? "btn_chengse" : "btn_huise");
}

void Item_Common::OnClick() {
  if (!view || !view->complete() || !RefreshInfo()) return;
  Chapter::AttributeBase* attribute = info.attribute;
  // Coins and the chapter level can change behind the open window without a
  // redraw: what the button showed is asked again before anything is bought.
  if (attribute->GetIsUnlock()) {
    if (!attribute->GetCanUpgrade(std::optional<std::string>(info.control->GetCoin()))) {
      FlushUI();
      return;
    }
    // The handler holds the chapter weakly and a copy of the uid, not the row. The coins therefore
    // come from the chapter that was current at the press, even if another has become current
    // since, and a chapter that is gone is left alone.
    std::weak_ptr<ChapterControl> chapter = info.control->weak_from_this();
    const std::int32_t uid = info.uid;
    attribute->Upgrade(runtime::Handler::Lambda([chapter, uid](const runtime::Box& cost) {
      auto c = chapter.lock();
      if (!c) return;
      const std::string price = cost.ToString();
      c->MinusCoin(price);
      ZuHelper::GfTack(FileName::GF_EVENT_USE_COIN,
                       {runtime::Box(price), runtime::Box(UseCoinSource(uid)), runtime::Box(c->soleID)});
      // Dispatched after MinusCoin, so listeners that redraw read the reduced coin count.
      EventManager::inst().Dispatch(EventName::FLUSH_CHAPTER_MANAGER_UI);
    }));
  } else {
    if (!attribute->GetCanUnlock(info.control->GetLevel())) {
      FlushUI();
      return;
    }
    // Unlocking depends on the chapter level, so the handler has no coins to take.
    attribute->Unlock(runtime::Handler::Lambda([](const runtime::Box&) {}));
  }
  FlushUI();
}

// A uid outside 1 to 5 and 101 to 103 reports source 0.
std::int32_t Item_Common::UseCoinSource(std::int32_t uid) {
  using S = CommonEnum::GF_source_UseCoin;
  switch (uid) {
    case 101: return static_cast<std::int32_t>(S::AttributeItem101);
    case 102: return static_cast<std::int32_t>(S::AttributeItem102);
    case 103: return static_cast<std::int32_t>(S::AttributeItem103);
    case 1: return static_cast<std::int32_t>(S::AttributeItem1);
    case 2: return static_cast<std::int32_t>(S::AttributeItem2);
    case 3: return static_cast<std::int32_t>(S::AttributeItem3);
    case 4: return static_cast<std::int32_t>(S::AttributeItem4);
    case 5: return static_cast<std::int32_t>(S::AttributeItem5);
    default: return 0;
  }
}

}  // namespace UIChapterManager_Item
