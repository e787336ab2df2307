/*
 * Stores a group, opens the group window through the UI manager, and compares its rows with the
 * labels, toggles and stored preference. It then taps a row and switches one off, watching the
 * preference key each time to see which actions write. The last step closes and reopens the window
 * to check that no rows are added.
 */
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/AbTest.h"
#include "progression/UISettingAbTest.h"

using namespace guide_testing;

namespace {

class AbTestWindow : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    FinishTutorial();
  }
  // Gives null if the manager holds no such window or one of another type, so callers check the
  // result before they use it.
  UISettingAbTest* Open() {
    ui()->OnOpen(UIType::UISettingAbTest, UILayer::Top);
    RunFrames(15);
    return dynamic_cast<UISettingAbTest*>(ui()->GetUIBase(UIType::UISettingAbTest));
  }
  engine::Toggle* ToggleOf(UISettingAbTest* w, std::size_t i) {
    return w->items.at(i).gameobject.get()->GetComponent<engine::Toggle>();
  }
  std::string StoredGroup() { return eng().Prefs().GetString(AbTest::curAbType_Debug, "<none>"); }
};

TEST_F(AbTestWindow, ListsTheGroupsWithTheCurrentOneOnAndStoresOnlyAGroupSwitchedOn) {
  AbTest::SaveData_AbTestType(ABTestType::B);
  eng().Prefs().DeleteKey(AbTest::curAbType_Debug);
  UISettingAbTest* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->items.size(), 3u);
  const char* names[] = {"A", "B", "C"};
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Node* row = w->items[i].gameobject.get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->activeInHierarchy());
    EXPECT_EQ(row->Find("Label")->GetComponent<engine::Text>()->DrawnText(), names[i]);
    EXPECT_EQ(ToggleOf(w, i)->isOn(), i == 1) << names[i];
  }
  EXPECT_FALSE(w->view->_GO_ToggleBase->activeSelf());
  EXPECT_EQ(StoredGroup(), "<none>");  // showing the rows stores nothing

  EXPECT_TRUE(eng().ui().TapNode(w->items[0].gameobject.get()).reached());
  EXPECT_EQ(AbTest::GetTestType(), ABTestType::A);
  EXPECT_EQ(StoredGroup(), "A");
  // Emptied again so that a write caused by switching A off would show.
  eng().Prefs().DeleteKey(AbTest::curAbType_Debug);
  ToggleOf(w, 0)->SetIsOn(false);
  EXPECT_EQ(StoredGroup(), "<none>");

  // Reopening keeps the rows as they are.
  ui()->OnClose(UIType::UISettingAbTest);
  RunFrames(15);
  EXPECT_EQ(Open()->items.size(), 3u);
}

}  // namespace
