/*
 * Builds one toggle row per test group by cloning a template node, and saves a group when its
 * toggle is switched on. Init hides the template and wires the back button; the first Open creates
 * the rows, and items keeps a record of each.
 */
#include "progression/UISettingAbTest.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/Button_Zu.h"

UISettingAbTest_View::UISettingAbTest_View(engine::Node* root) : UIView(root, "UISettingAbTest") {
  _Img_Panel = Get<engine::Image>("_Img_Panel");
  _Tsfm_Window = Node("_Tsfm_Window");
  _Img_Bg = Get<engine::Image>("_Tsfm_Window/_Img_Bg");
  _Text_Title = Get<engine::Text>("_Tsfm_Window/_Img_Bg/Top/_Text_Title");
  _Btn_Back = Get<Button_Zu>("_Tsfm_Window/_Img_Bg/Top/_Btn_Back");
  _Text_BtnBack = Get<engine::Text>("_Tsfm_Window/_Img_Bg/Top/_Btn_Back/_Text_BtnBack");
  _Img_BackBtnBg = Get<engine::Image>("_Tsfm_Window/_Img_Bg/Top/_Btn_Back/_Img_BackBtnBg");
  _Tsfm_Content = Node("_Tsfm_Window/_Img_Bg/Scroll View/Viewport/_Tsfm_Content");
  _GO_ToggleBase = Node("_Tsfm_Window/_Img_Bg/Scroll View/Viewport/_Tsfm_Content/_GO_ToggleBase");
}

void UISettingAbTest::Init(engine::Node* transform, UIType type) {
  view = std::make_unique<UISettingAbTest_View>(transform);
  if (!view->complete()) MarkUnusable();
  UIBase::Init(transform, type);
  if (!view->complete()) return;
  engine::Ref<UISettingAbTest> self = ref<UISettingAbTest>();
  view->_Btn_Back->AddClickListener([self] {
    if (auto* w = self.get()) w->Close();
  });
  // The template stays in the tree as the source for the clones, so it is hidden to keep it from
  // showing as an extra row.
  if (view->_GO_ToggleBase->activeSelf()) view->_GO_ToggleBase->SetActive(false);
}

void UISettingAbTest::Open(const runtime::Box& param) {
  UIBase::Open(param);
  // Rows are built once per window; without this flag each opening would add another three.
  if (!IsInitialised() || built) return;
  built = true;
  for (const char* name : {"A", "B", "C"}) {
    ToggleItem item;
    if (auto parsed = ParseEnum<ABTestType>(name)) {
      item.AbType = *parsed;
    } else {
      engine::Log::Error(std::string("<") + name + "> error !!!!");
    }
    engine::Node* row = engine().Instantiate(*view->_GO_ToggleBase, view->_Tsfm_Content);
    row->SetName(name);
    // The clone is made from a hidden template, so it has to be switched on itself.
    row->SetActive(true);
    if (engine::Node* label = row->Find("Label"))
      if (auto* text = label->GetComponent<engine::Text>()) text->SetText(name);
    item.gameobject = row->ref();
    if (auto* toggle = row->GetComponent<engine::Toggle>()) {
      // Marks the group in use without raising a change event, so building the rows saves nothing.
      toggle->SetIsOnWithoutNotify(item.AbType == AbTest::GetTestType());
      // Copied for the listener, because item is local to this pass of the loop.
      const ABTestType group = item.AbType;
      toggle->onValueChanged.Add([group](bool on) {
        // Only switching on saves; a toggle going off carries no new choice.
        if (on) AbTest::SaveData_AbTestType(group);
      });
    }
    items.push_back(item);
  }
}
