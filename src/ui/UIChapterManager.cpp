/*
 * Switches one scroll area between three kinds of rows. Tab presses, Open and the flush event all
 * lead to SwitchContent, which stores the content type, refreshes the matching list and then lets
 * the rows of all three lists show or hide themselves by that type. Rows are added by position and
 * kept, so their lists only grow. The event listener is added in Open and removed in Close, which
 * ties those redraws to the time the window is open.
 */
#include "ui/UIChapterManager.h"

#include "club/ConsumerAttribute.h"
#include "club/ConsumerManager.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "foundation/AbTest.h"
#include "foundation/EventManager.h"
#include "foundation/LoadAssetManager.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIChapterManager_ItemCommon.h"
#include "ui/UIChapterManager_ItemConsumer.h"
#include "ui/UIChapterManager_ItemTutor.h"

UIChapterManager_View::UIChapterManager_View(engine::Node* root) : UIView(root, "UIChapterManager") {
  _Img_Bg = Get<engine::Image>("_Img_Bg");
  _Tsfm_Window = Node("_Tsfm_Window");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/Top/_Text_Title");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Window/Top/_Btn_Back");
  _Tsfm_TopBtnBg = Node("_Tsfm_Window/Content/_Tsfm_TopBtnBg");
  _ScrollRect_Content = Get<engine::ScrollView>("_Tsfm_Window/Content/_ScrollRect_Content");
  _Tsfm_Items = Node("_Tsfm_Window/Content/_ScrollRect_Content/Viewport/_Tsfm_Items");
  _Tsfm_TopBtns = Node("_Tsfm_Window/Content/_Tsfm_TopBtns");
}

UIChapterManager_ParentBtn::UIChapterManager_ParentBtn(UIChapterManager_ParentBtnInfo i) : info(std::move(i)) {}

// A factory is needed because the toggle listener takes a weak pointer, which requires a shared
// owner first. A null node or a missing toggle still returns a tab, so users of the result must
// test its toggle, as Open does.
std::shared_ptr<UIChapterManager_ParentBtn> UIChapterManager_ParentBtn::Make(UIChapterManager_ParentBtnInfo i) {
  auto tab = std::make_shared<UIChapterManager_ParentBtn>(std::move(i));
  engine::Node* node = tab->info.transform;
  if (!node) return tab;
  if (engine::Node* label = node->Find("Text_BtnName")) tab->text_BtnName = label->GetComponent<engine::Text>();
  if (tab->text_BtnName) tab->text_BtnName->SetText(tab->info.name);
  tab->toggle = node->GetComponent<engine::Toggle>();
  if (!tab->toggle) {
    engine::Log::Error("UIChapterManager: the tab <" + tab->info.uid + "> has no toggle");
    return tab;
  }
  tab->info.isON = tab->toggle->isOn();
  // Weak, so that the listener stored in the toggle does not keep the tab alive; once the tab is
  // gone a change is ignored.
  std::weak_ptr<UIChapterManager_ParentBtn> weak = tab;
  tab->toggle->onValueChanged.Add([weak](bool on) {
    auto t = weak.lock();
    if (!t) return;
    t->info.isON = on;
    // Only a change to on is passed on, so moving between tabs does not also switch for the tab
    // being left.
    if (on) t->info.onClick(runtime::Box(t->info.uid));
  });
  return tab;
}

UIChapterManager::UIChapterManager() = default;
UIChapterManager::~UIChapterManager() = default;

namespace {
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(""); }
}  // namespace

const std::vector<std::string>& UIChapterManager::contentTypeList() {
  if (contentTypeList_.empty()) contentTypeList_ = {contentType_Dojo, contentType_Consumer, contentType_Tutor};
  return contentTypeList_;
}

void UIChapterManager::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIChapterManager_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  if (AbTest::GetTestType() == ABTestType::B) {
    // This group sees the club attributes only.
    view->_Tsfm_TopBtnBg->SetActive(false);
    view->_Tsfm_TopBtns->SetActive(false);
    if (auto* r = view->_Text_Title->node()->GetComponent<engine::UiRect>()) {
      r->anchoredPosition = {30, -363};
      r->size = {715, 390};
    }
  }
  view->_Text_Title->SetText(Lang("8"));
  engine::Ref<UIChapterManager> self = ref<UIChapterManager>();
  view->_Btn_Back->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
  for (const std::string& uid : contentTypeList()) {
    // The type's number is also the child index and the base of the label key: "2" takes the third
    // child and text "11", "0" takes the first child and text "9". A type without a child is
    // skipped, so parentBtns can be shorter than the type list.
    const std::size_t at = static_cast<std::size_t>(std::stoi(uid));
    if (at >= view->_Tsfm_TopBtns->childCount()) {
      engine::Log::Error("UIChapterManager: no tab for the content type <" + uid + ">");
      continue;
    }
    UIChapterManager_ParentBtnInfo info;
    info.transform = view->_Tsfm_TopBtns->children()[at].get();
    info.uid = uid;
    info.name = Lang(std::to_string(std::stoi(uid) + 9));
    info.onClick = runtime::Handler(this, &UIChapterManager::SwitchContent);
    parentBtns.push_back(UIChapterManager_ParentBtn::Make(std::move(info)));
  }
  curContentType = "0";
}

void UIChapterManager::Open(const runtime::Box& param) {
  UIBase::Open(param);
  if (!IsInitialised()) return;
  for (auto& tab : parentBtns)
    if (tab->toggle) tab->toggle->SetIsOn(tab->info.uid == contentType_Dojo);
  // Called directly as well, because a toggle that is already on may report no change and a tab
  // may be missing; the list must be filled in either case.
  SwitchContent(runtime::Box(contentType_Dojo));
  EventManager::inst().AddListener(EventName::FLUSH_CHAPTER_MANAGER_UI,
                                   runtime::Handler(this, &UIChapterManager::FlushChapterManagerUI));
}

void UIChapterManager::Close() {
  // The handler must name the same object and method as the one added in Open, or the listener
  // would not be matched.
  EventManager::inst().RemoveListener(EventName::FLUSH_CHAPTER_MANAGER_UI,
                                      runtime::Handler(this, &UIChapterManager::FlushChapterManagerUI));
  UIBase::Close();
  // The value -1 equals none of the content types, so no list is refreshed and the rows are told
  // to hide. A hidden base row also gives up its model icon, so the icons do not outlast the
  // closing.
  SwitchContent(runtime::Box(std::int32_t{-1}));
}

// Repeats the switch with the current type, so only the visible list is redrawn; the others catch
// up when their tab is chosen.
void UIChapterManager::FlushChapterManagerUI(const runtime::Box&) { SwitchContent(runtime::Box(curContentType)); }

void UIChapterManager::SwitchContent(const runtime::Box& contentType) {
  curContentType = contentType.ToString();
  if (!IsInitialised()) return;
  if (curContentType == contentType_Consumer) {
    RefreshConsumerList();
  } else if (curContentType == contentType_Tutor) {
    RefreshTutorList();
  } else if (curContentType == contentType_Dojo) {
    RefreshCommonList();
  }
  // Runs after the refresh so that rows just built get their visibility too. All three lists are
  // visited because the rows share one parent node.
  for (auto* list : {&childBtns_Common, &childBtns_Consumer, &childBtns_Tutor})
    for (auto& row : *list) row->SetActive(curContentType);
}

// Returns null when the template cannot be loaded. The callers then stop building, and the next
// refresh tries again from the same position.
engine::Node* UIChapterManager::MakeRow(const char* templateName) {
  auto tpl = LoadAssetManager::inst().LoadPrefab(templateName, LoadAssetManager::TemplateListType::UI);
  if (!tpl) return nullptr;
  return engine().Instantiate(*tpl, view->_Tsfm_Items);
}

void UIChapterManager::RefreshConsumerList() {
  const auto& models = ConsumerManager::inst()->GetControlAttributes();
  // Starts at the number of rows already built: with 3 rows and 5 models, i takes 3 and 4 and the
  // new rows get the positions 4 and 5. With nothing new the loop does not run. Each row receives
  // a plain pointer, so ownership of the model stays with the manager.
  for (std::size_t i = childBtns_Consumer.size(); i < models.size(); ++i) {
    engine::Node* row = MakeRow(itemTemplate_Consumer);
    if (!row) break;
    auto item = std::make_shared<UIChapterManager_Item::Item_Consumer>(row, static_cast<std::int32_t>(i + 1),
                                                                       models[i].get());
    // An incomplete view may lack its button, so it gets no press. The row is stored all the same,
    // which keeps positions aligned with the models and prevents another copy at the next refresh.
    if (item->view->complete()) UIChapterManager_Item::ItemBase::WirePress(item, item->view->_Btn_OnClick);
    childBtns_Consumer.push_back(std::move(item));
  }
  for (auto& row : childBtns_Consumer) row->FlushUI();
}

void UIChapterManager::RefreshTutorList() {
  const auto& models = TutorManager::inst().GetControls();
  // Controls are matched to rows by position, so a control added at the end gets its row at the
  // next refresh, while a changed order would not move existing rows.
  for (std::size_t i = childBtns_Tutor.size(); i < models.size(); ++i) {
    engine::Node* row = MakeRow(itemTemplate_Tutor);
    if (!row) break;
    auto item = std::make_shared<UIChapterManager_Item::Item_Tutor>(row, static_cast<std::int32_t>(i + 1),
                                                                    models[i].get());
    if (item->view->complete()) UIChapterManager_Item::ItemBase::WirePress(item, item->view->_Btn_OnClick);
    childBtns_Tutor.push_back(std::move(item));
  }
  for (auto& row : childBtns_Tutor) row->FlushUI();
}

void UIChapterManager::RefreshCommonList() {
  // The count is fixed here, and a row receives a number instead of a model pointer: the first
  // gets 1 and the last gets 5, both as position and as identifier.
  for (std::size_t i = childBtns_Common.size(); i < static_cast<std::size_t>(childChapterAttributeCount); ++i) {
    engine::Node* row = MakeRow(itemTemplate_Common);
    if (!row) break;
    auto item = std::make_shared<UIChapterManager_Item::Item_Common>(row, static_cast<std::int32_t>(i + 1),
                                                                     static_cast<std::int32_t>(i + 1));
    if (item->view->complete()) UIChapterManager_Item::ItemBase::WirePress(item, item->view->_Btn_OnClick);
    childBtns_Common.push_back(std::move(item));
  }
  for (auto& row : childBtns_Common) row->FlushUI();
}
