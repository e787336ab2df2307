/*
 * Shows the chapters as a scrolling list of cards and keeps them current while the map is open.
 * The first FlushUI builds the cards through BuildCards; each FlushUI then hands every card a new
 * snapshot of its chapter. Open draws once and subscribes FlushUI to the map's refresh event, and
 * Close ends that subscription.
 */
#include "ui/UIWorldMap.h"

#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventManager.h"
#include "foundation/LoadAssetManager.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIWorldMapItem.h"

UIWorldMap_View::UIWorldMap_View(engine::Node* root) : UIView(root, "UIWorldMap") {
  _Img_Bg = Get<engine::Image>("_Img_Bg");
  _Tsfm_Window = Node("_Tsfm_Window");
  _Tsfm_Content = Node("_Tsfm_Window/ScrollViewContent/Viewport/_Tsfm_Content");
  _Tsfm_Top = Node("_Tsfm_Window/_Tsfm_Top");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/_Tsfm_Top/_Text_Title");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Window/_Tsfm_Top/_Btn_Back");
  _Tsfm_Down = Node("_Tsfm_Window/_Tsfm_Down");
}

UIWorldMap::UIWorldMap() = default;
UIWorldMap::~UIWorldMap() = default;

void UIWorldMap::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIWorldMap_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  engine::Ref<UIWorldMap> self = ref<UIWorldMap>();
  view->_Btn_Back->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
  view->_Text_Title->SetText(ConfigManager::inst().GetLanguage(std::string("33")).value_or(""));
}

void UIWorldMap::Open(const runtime::Box& param) {
  UIBase::Open(param);
  if (!IsInitialised()) return;
  FlushUI();
  // Subscribed only while the map is open; Close must undo it.
  EventManager::inst().AddListener(EventName::FLUSH_UI_WORD_MAP, runtime::Handler(this, &UIWorldMap::FlushUI));
}

void UIWorldMap::Close() {
  // This handler is built anew from the same object and method as in Open, so both calls must name
  // the same pair for the removal to match.
  EventManager::inst().RemoveListener(EventName::FLUSH_UI_WORD_MAP, runtime::Handler(this, &UIWorldMap::FlushUI));
  UIBase::Close();
}

// Runs its body once per window. Items receives the chapter cards only: the placeholder's item is
// dropped right after it is drawn, while its node stays under the content node.
void UIWorldMap::BuildCards() {
  if (built_) return;
  built_ = true;
  auto tpl = LoadAssetManager::inst().LoadPrefab(itemTemplateName, LoadAssetManager::TemplateListType::UI);
  if (!tpl) return;
  for (std::size_t i = 0; i < ChapterManager::inst()->GetChapterControlList().size(); ++i)
    items.push_back(UIWorldMapItem::Make(engine().Instantiate(*tpl, view->_Tsfm_Content)));
  // Locations still to come: drawn once, never redrawn.
  UIWorldMapItem::Make(engine().Instantiate(*tpl, view->_Tsfm_Content))->Show(std::nullopt);
}

void UIWorldMap::FlushUI(const runtime::Box&) {
  if (!IsInitialised()) return;
  BuildCards();
  const auto& chapters = ChapterManager::inst()->GetChapterControlList();
  // The card count is fixed at the first build, so both sizes bound the loop: with 5 chapters and
  // 4 cards, the first 4 are redrawn.
  for (std::size_t i = 0; i < chapters.size() && i < items.size(); ++i)
    items[i]->Show(UIWorldMapItemInfo::Make(chapters[i]));
}

UIWorldMapItem* UIWorldMap::GetItem(int index) {
  // With 4 chapters, 1 gives items[0], while 0 and 5 give null. Testing for less than 1 first
  // keeps a negative index from becoming a huge unsigned one.
  if (index < 1 || static_cast<std::size_t>(index) > items.size()) return nullptr;
  return items[static_cast<std::size_t>(index - 1)].get();
}
