/*
 * Sells card draws and hands the drawn cards to the reveal window. Init binds the widgets, writes
 * the prices and connects the buttons. Open creates the paper model and sets both buttons by what
 * the player can afford. A draw goes to CardManager, which returns either cards or an error text;
 * the cards open UIGetCardShow, the error opens a tip, and in both cases the buttons are checked
 * again. Close takes the model down.
 */
#include "progression/UIDrawACard.h"

#include "club/ChapterManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "progression/CardManager.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/ModelToIcon.h"
#include "ui/UIManager.h"

namespace {
// Falls back to the key itself when the table has no text for it.
std::string Lang(const char* key) { return ConfigManager::inst().GetLanguage(std::string(key)).value_or(key); }

// The search goes on behind the inserted text, so a replacement that contains the searched text,
// such as "110" for "10", can't loop forever. The searched text must not be empty, since an empty
// string is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Accepts a null node and skips the call when the state is already right.
void SetActive(engine::Node* node, bool on) {
  if (node && node->activeSelf() != on) node->SetActive(on);
}
}  // namespace

UIDrawACard_View::UIDrawACard_View(engine::Node* root) : UIView(root, "UIDrawACard") {
  _Tsfm_Top = Node("_Tsfm_Top");
  _Tsfm_TopLeft = Node("_Tsfm_Top/_Tsfm_TopLeft");
  _Btn_OpenCardDataUI = Get<Button_Zu>("_Tsfm_Top/_Tsfm_TopLeft/_Btn_OpenCardDataUI");
  _Text_OpenCardDataBtn = Get<engine::Text>("_Tsfm_Top/_Tsfm_TopLeft/_Btn_OpenCardDataUI/_Text_OpenCardDataBtn");
  _Img_Red_OpenCardDataUIBtn =
      Get<engine::Image>("_Tsfm_Top/_Tsfm_TopLeft/_Btn_OpenCardDataUI/_Img_Red_OpenCardDataUIBtn");
  _Btn_Close = Get<Button_Zu>("_Tsfm_Top/_Btn_Close");
  _Tsfm_Content = Node("_Tsfm_Content");
  _Tsfm_Middle = Node("_Tsfm_Content/_Tsfm_Middle");
  _RawImg_Icon = Get<engine::RawImage>("_Tsfm_Content/_Tsfm_Middle/_RawImg_Icon");
  _Tsfm_Down = Node("_Tsfm_Content/_Tsfm_Down");
  draw1 = Bind("1");
  draw10 = Bind("10");
}

// Both draw buttons have the same subtree, with the number repeated in the node names. For "10"
// the disabled background is found at
// _Tsfm_Content/_Tsfm_Down/_Btn_DrawCard10/_Img_BtnBg_DrawCard10_NotCant, so a renamed node has to
// keep the suffix at each level.
UIDrawACard_View::DrawButton UIDrawACard_View::Bind(const std::string& n) {
  const std::string btn = "_Tsfm_Content/_Tsfm_Down/_Btn_DrawCard" + n;
  DrawButton b;
  b._Btn_DrawCard = Get<Button_Zu>(btn);
  b._Img_BtnBg_DrawCard = Get<engine::Image>(btn + "/_Img_BtnBg_DrawCard" + n);
  b._Img_BtnBg_DrawCard_NotCant = Get<engine::Image>(btn + "/_Img_BtnBg_DrawCard" + n + "_NotCant");
  b._Text_BtnName_DrawCard = Get<engine::Text>(btn + "/_Text_BtnName_DrawCard" + n);
  b._Tsfm_NeedValue_DrawCard = Node(btn + "/_Tsfm_NeedValue_DrawCard" + n);
  b._Text_NeedValue_DrawCard =
      Get<engine::Text>(btn + "/_Tsfm_NeedValue_DrawCard" + n + "/_Text_NeedValue_DrawCard" + n);
  return b;
}

void UIDrawACard::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIDrawACard_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  view->draw1._Text_BtnName_DrawCard->SetText(Lang("UIDrawACard_BtnName_Draw1"));
  std::string ten = Lang("UIDrawACard_BtnName_Draw10");
  // The text is written for ten cards, and the number is replaced by the real draw count. With a
  // count of 12, "Draw 10" would become "Draw 12". The fallback key also contains "10" and is
  // changed in the same way.
  ReplaceAll(ten, "10", std::to_string(Card::CardManager::GetDrawACardMoreNumber()));
  view->draw10._Text_BtnName_DrawCard->SetText(ten);
  view->draw1._Text_NeedValue_DrawCard->SetText(Card::CardManager::drawACard_One_Need);
  view->draw10._Text_NeedValue_DrawCard->SetText(Card::CardManager::drawACard_More_Need);
  engine::Ref<UIDrawACard> self = ref<UIDrawACard>();
  view->_Btn_Close->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
  view->_Btn_OpenCardDataUI->AddClickListener([] { UIManager::inst()->OnOpen(UIType::UICardData, UILayer::Centre); });
  view->draw1._Btn_DrawCard->AddClickListener([self] {
    if (auto* w = self.get()) w->DrawACard_One();
  });
  view->draw10._Btn_DrawCard->AddClickListener([self] {
    if (auto* w = self.get()) w->DrawACard_More();
  });
}

void UIDrawACard::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  // A second Open without a Close in between would otherwise replace the model without calling
  // Kill on it.
  KillModel();
  modelToIcon = std::make_unique<ModelToIcon_Card>(paperModel, view->_RawImg_Icon, 1000.0f, 1000.0f, 1.0f);
  UIBase::Open(param);
  FlushBtnActive();
}

void UIDrawACard::Close() {
  UIBase::Close();
  KillModel();
}

// Kill has to come before the reset, while the pointer is still valid. It can be called when no
// model exists.
void UIDrawACard::KillModel() {
  if (modelToIcon) modelToIcon->Kill();
  modelToIcon.reset();
}

void UIDrawACard::DrawACard_One() {
  std::shared_ptr<Card::CardData> data;
  std::string error;
  if (!Card::CardManager::inst()->DrawACard_One(data, error)) {
    // The balance may have dropped since the buttons were drawn.
    UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box(error));
    FlushBtnActive();
    return;
  }
  // The single card is wrapped in a list, as the reveal window accepts only a CardDataList. The
  // shared pointer lets the list outlive this call.
  auto list = std::make_shared<Card::CardDataList>();
  list->push_back(data);
  UIManager::inst()->OnOpen(UIType::UIGetCardShow, UILayer::Centre, runtime::Box::Of(list));
  // The draw has changed the balance, so either button may no longer be affordable.
  FlushBtnActive();
}

// Same course as the single draw, except that CardManager fills the list directly.
void UIDrawACard::DrawACard_More() {
  auto list = std::make_shared<Card::CardDataList>();
  std::string error;
  if (!Card::CardManager::inst()->DrawACard_More(*list, error)) {
    UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, runtime::Box(error));
    FlushBtnActive();
    return;
  }
  UIManager::inst()->OnOpen(UIType::UIGetCardShow, UILayer::Centre, runtime::Box::Of(list));
  FlushBtnActive();
}

// Can be called from outside at any time, so it checks that the window is ready before using the
// view.
void UIDrawACard::FlushBtnActive() {
  if (!IsInitialised()) return;
  FlushBtn(view->draw1, Card::CardManager::drawACard_One_Need);
  FlushBtn(view->draw10, Card::CardManager::drawACard_More_Need);
}

// The two backgrounds are switched in opposite directions, so one of them shows the button as
// usable and the other as blocked. The price is passed as text, in the form IsUseToken takes it.
void UIDrawACard::FlushBtn(UIDrawACard_View::DrawButton& btn, const std::string& price) {
  const bool affordable = ChapterManager::inst()->IsUseToken(price);
  if (btn._Btn_DrawCard->interactable() != affordable) btn._Btn_DrawCard->SetInteractable(affordable);
  SetActive(btn._Img_BtnBg_DrawCard->node(), affordable);
  SetActive(btn._Img_BtnBg_DrawCard_NotCant->node(), !affordable);
}
