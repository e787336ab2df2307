/*
 * Builds the achievement window from a prefab tree and fills its list with rows on first use. Init
 * looks up the view and wires the back button. Open then refreshes each row that is still alive,
 * which also builds the list the first time. The rows are kept between openings, so a later Open
 * only updates them.
 */
#include "progression/UIAchievement.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/LoadAssetManager.h"
#include "progression/AchievementManager.h"
#include "progression/UIAchievementItem.h"
#include "tables/ConfigManager.h"
#include "ui/Button_Zu.h"

UIAchievement_View::UIAchievement_View(engine::Node* root) : UIView(root, "UIAchievement") {
  _Img_Bg = Get<engine::Image>("_Img_Bg");
  _Tsfm_Window = Node("_Tsfm_Window");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/Top/_Text_Title");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Window/Top/_Btn_Back");
  _ScrollRect_Content = Get<engine::ScrollView>("_Tsfm_Window/Content/_ScrollRect_Content");
  _Tsfm_Items = Node("_Tsfm_Window/Content/_ScrollRect_Content/Viewport/_Tsfm_Items");
}

void UIAchievement::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UIAchievement_View>(transform);
  // An incomplete view marks the window before the base Init runs, and nothing below touches its
  // widgets.
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  view->_Text_Title->SetText(ConfigManager::inst().GetLanguage(std::string("UIAchievementTitle")).value_or(""));
  // The listener holds a Ref and tests it on each click, so a click after the window is gone does
  // nothing.
  engine::Ref<UIAchievement> self = ref<UIAchievement>();
  view->_Btn_Back->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
}

const std::vector<engine::Ref<UIAchievementItem>>& UIAchievement::GetItems() {
  if (itemsBuilt || !view || !view->complete()) return items;
  // Set before the load, so a missing prefab is logged once and later calls return the same empty
  // list without trying again.
  itemsBuilt = true;
  auto tpl = LoadAssetManager::inst().LoadPrefab(itemTemplateName, LoadAssetManager::TemplateListType::UI);
  if (!tpl) {
    engine::Log::Info(std::string("<") + itemTemplateName + ">  这个预制体没有找到！");
    return items;
  }
  for (AchievementBase* control : AchievementManager::inst()->GetAchievementControlList()) {
    engine::Node* row = engine().Instantiate(*tpl, view->_Tsfm_Items);
    // Named by kind, so each row has its own path.
    row->SetName(EnumName(control->type));
    auto* item = row->AddComponent<UIAchievementItem>();
    // A row whose Init fails stays in the scene under the list but is left out of items, so Open
    // doesn't refresh it.
    if (item->Init(control)) items.push_back(item->ref<UIAchievementItem>());
  }
  return items;
}

void UIAchievement::Open(const runtime::Box& param) {
  if (!IsInitialised()) return;
  UIBase::Open(param);
  for (const auto& r : GetItems())
    if (auto* item = r.get()) item->FlushUI(true);
}

void UIAchievement::Close() { UIBase::Close(); }
