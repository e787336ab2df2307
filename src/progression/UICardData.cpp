/*
 * Shows the whole card table as rows in two lists. The first Open creates one CardData for each
 * config row and then one UICardDataItem for each CardData; both sets are kept for as long as the
 * window lives. Each Open flushes the rows, which also creates their models, and Close kills the
 * models while leaving the rows in place. The data must exist before the items, so CardDataUiItems
 * asks CardDatas for it.
 */
#include "progression/UICardData.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/ZuHelper.h"
#include "progression/CardManager.h"
#include "progression/CardView.h"
#include "progression/UICardDataItem.h"
#include "tables/ConfigCard.h"
#include "ui/Button_Zu.h"

UICardData_View::UICardData_View(engine::Node* root) : UIView(root, "UICardData") {
  _Tsfm_Down = Node("_Tsfm_Down");
  _Tsfm_Centre = Node("_Tsfm_Centre");
  _ScrollRect_CardDatas = Get<engine::ScrollView>("_Tsfm_Centre/_ScrollRect_CardDatas");
  const std::string c = "_Tsfm_Centre/_ScrollRect_CardDatas/Viewport/_Tsfm_Content";
  _Tsfm_Content = Node(c);
  _Tsfm_TutorList_Parent = Node(c + "/_Tsfm_TutorList_Parent");
  _Tsfm_TutorTitle = Node(c + "/_Tsfm_TutorList_Parent/_Tsfm_TutorTitle");
  _Text_TutorTitle = Get<engine::Text>(c + "/_Tsfm_TutorList_Parent/_Tsfm_TutorTitle/_Text_TutorTitle");
  _Tsfm_TutorList = Node(c + "/_Tsfm_TutorList_Parent/_Tsfm_TutorList");
  _Tsfm_ConsumerList_Parent = Node(c + "/_Tsfm_ConsumerList_Parent");
  _Tsfm_ConsumerTitle = Node(c + "/_Tsfm_ConsumerList_Parent/_Tsfm_ConsumerTitle");
  _Text_ConsumerTitle = Get<engine::Text>(c + "/_Tsfm_ConsumerList_Parent/_Tsfm_ConsumerTitle/_Text_ConsumerTitle");
  _Tsfm_ConsumerList = Node(c + "/_Tsfm_ConsumerList_Parent/_Tsfm_ConsumerList");
  _Tsfm_Top = Node("_Tsfm_Top");
  _Tsfm_TopLeft = Node("_Tsfm_Top/_Tsfm_TopLeft");
  _Btn_Close = Get<Button_Zu>("_Tsfm_Top/_Btn_Close");
}

// Defined here, where UICardDataItem is a complete type. The header only declares that class, and
// destroying a vector of unique_ptr to it needs the full definition.
UICardData::UICardData() = default;
UICardData::~UICardData() = default;

void UICardData::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UICardData_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  engine::Ref<UICardData> self = ref<UICardData>();
  view->_Btn_Close->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
  view->_Text_ConsumerTitle->SetText(Card::CardView::Lang("10"));
  view->_Text_TutorTitle->SetText(Card::CardView::Lang("9"));
}

void UICardData::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  UIBase::Open(param);
  Flush();
}

const Card::CardDataList& UICardData::CardDatas() {
  if (!cardDatasBuilt_) {
    // A flag rather than a test for an empty list, so an empty card table isn't read again on each
    // call.
    cardDatasBuilt_ = true;
    for (const ConfigCard* row : Card::CardManager::GetConfigList())
      cardDatas_.push_back(std::make_shared<Card::CardData>(row->soleID));
  }
  return cardDatas_;
}

const std::vector<std::unique_ptr<UICardDataItem>>& UICardData::CardDataUiItems() {
  // The flag is set only once the view is usable, so a call made before Init returns an empty list
  // and doesn't prevent a later build.
  if (!itemsBuilt_ && view && view->complete()) {
    itemsBuilt_ = true;
    for (const auto& data : CardDatas()) {
      // Every type other than Consumer goes to the tutor list.
      engine::Node* parent =
          data->GetCardType() == Card::CardType::Consumer ? view->_Tsfm_ConsumerList : view->_Tsfm_TutorList;
      items_.push_back(std::make_unique<UICardDataItem>(data, parent));
    }
  }
  return items_;
}

void UICardData::Flush() {
  for (const auto& item : CardDataUiItems()) item->Flush();
  if (!view || !view->_Tsfm_Centre) return;
  // Layouts are rebuilt last, after the rows exist and hold their new texts, so that the groups
  // arrange the current content.
  std::vector<engine::LayoutGroup*> groups;
  view->_Tsfm_Centre->GetComponentsInChildren<engine::LayoutGroup>(groups);
  for (auto* group : groups) ZuHelper::ForceRebuildLayoutImmediate(group->node());
}

void UICardData::Close() {
  UIBase::Close();
  // Goes through items_ directly, because CardDataUiItems() would build the rows of a window that
  // was never filled just to close it.
  for (const auto& item : items_) item->KillModelToIcon();
}
