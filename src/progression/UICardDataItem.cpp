/*
 * Creates a card's row from a prefab under the given parent and keeps it in step with the card's
 * data. The constructor sets what stays fixed, namely the node name, the card name and the tap
 * action. Flush rereads level and pieces and makes the model if there is none. KillModelToIcon
 * drops the model, and the next Flush brings it back.
 */
#include "progression/UICardDataItem.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/LoadAssetManager.h"
#include "progression/CardView.h"
#include "tables/ConfigCard.h"
#include "ui/Button_Zu.h"
#include "ui/ModelToIcon.h"
#include "ui/UIManager.h"

using namespace Card::CardView;

UICardDataItem_View::UICardDataItem_View(engine::Node* root) : UIView(root, "UICardDataItem") {
  _RawImg_Icon = Get<engine::RawImage>("_RawImg_Icon");
  _Text_Level = Get<engine::Text>("LevelBg/_Text_Level");
  _Text_Name = Get<engine::Text>("_Text_Name");
  _Text_Attribute = Get<engine::Text>("_Text_Attribute");
  _Img_SliderFill = Get<engine::Image>("Slider/_Img_SliderFill");
  _Text_CurNumberAndSum_Left = Get<engine::Text>("Slider/_Text_CurNumberAndSum_Left");
  _Btn_OnClick = Get<Button_Zu>("_Btn_OnClick");
}

UICardDataItem::UICardDataItem(std::shared_ptr<Card::CardData> data, engine::Node* parent) : cardData(std::move(data)) {
  auto tpl = LoadAssetManager::inst().LoadPrefab(templateName, LoadAssetManager::TemplateListType::UI);
  // Without a prefab or data the view stays null, which turns Flush into a no-op. An incomplete
  // view is reset below for the same effect.
  if (!tpl || !cardData) return;
  engine::Node* node = engine::Engine::Current().Instantiate(*tpl, parent);
  const ConfigCard* row = cardData->GetConfigData();
  const std::string soleID = row ? row->soleID : cardData->cardID;
  node->SetName(soleID);
  obj = node->ref();
  view = std::make_unique<UICardDataItem_View>(node);
  if (!view->complete()) {
    view.reset();
    return;
  }
  view->_Text_Name->SetText(cardData->name);
  // The lambda captures its own copy of the id and not this, so it doesn't depend on the lifetime
  // of the item.
  view->_Btn_OnClick->AddClickListener(
      [soleID] { UIManager::inst()->OnOpen(UIType::UIShowACard, UILayer::Centre, runtime::Box(soleID)); });
}

void UICardDataItem::Flush() {
  if (!view || !cardData) return;
  // The data is reset first, because the level, the pieces and the needed amount are all read from
  // it below.
  cardData->ResetData();
  SetText(view->_Text_Level, std::to_string(cardData->curLevel));
  SetText(view->_Text_Attribute, "");
  const float needed = cardData->GetNextNeedValue();
  const float pieces = cardData->Number();
  SetFill(view->_Img_SliderFill, pieces, needed);
  SetText(view->_Text_CurNumberAndSum_Left, PiecesText(pieces, needed));
  // An existing model is kept, so repeated flushes don't build another one.
  if (!modelToIcon) modelToIcon = MakeRig(*cardData, view->_RawImg_Icon, 400.0f, 650.0f, 0.8f, false);
}

void UICardDataItem::KillModelToIcon() { KillRig(modelToIcon); }
