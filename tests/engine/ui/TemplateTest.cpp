/*
 * Loads one template that has to use every UI component type, instantiates it under a canvas and
 * checks the copy. The raw JSON is walked first and compared with the engine's own list of types,
 * so a type added to that list fails here until the template uses it. Field values are then read
 * from the live nodes. Taps, typing and scrolling come last because they change the state that the
 * earlier checks read.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using UiTemplate = uitest::UiTest;

// Walks the tree depth first and gathers into one set, so a type used twice counts once. Absent
// components or children read as an empty array, but the node itself must be a JSON object, since
// value() throws on anything else.
void Collect(const nlohmann::json& node, std::set<std::string>& types) {
  for (const auto& c : node.value("components", nlohmann::json::array())) types.insert(c.value("type", ""));
  for (const auto& child : node.value("children", nlohmann::json::array())) Collect(child, types);
}

TEST_F(UiTemplate, ATemplateNamingEveryElementInstantiatesWithItsFields) {
  const nlohmann::json* j = eng->resources().Load("Templates/UiAllElements", "Template");
  ASSERT_NE(j, nullptr);
  std::set<std::string> named;
  // The JSON is const here, so indexing cannot add a missing key: "root" has to be there.
  Collect((*j)["root"], named);
  // These checks do not stop the test, so one run names each type that is left out.
  for (const std::string& type : engine::Ui::ComponentTypeNames()) {
    EXPECT_TRUE(eng->HasComponentType(type)) << type;
    EXPECT_TRUE(named.count(type)) << "the template leaves out " << type;
  }

  auto tree = eng->resources().LoadTemplate("Templates/UiAllElements");
  ASSERT_NE(tree, nullptr);
  engine::Node* canvas = RootCanvas("UICanvas");
  engine::Node* w = eng->Instantiate(*tree, canvas);
  // The fixture clears the captured log in SetUp, so a match can only come from this test.
  EXPECT_FALSE(engine::Log::HasContaining(engine::LogLevel::Error, "missing"));

  auto* c = w->GetComponent<engine::Canvas>();
  EXPECT_TRUE(c->overrideSorting);
  EXPECT_EQ(c->sortingOrder, 300);
  EXPECT_FLOAT_EQ(w->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
  auto* bg = w->Find("_Img_Bg")->GetComponent<engine::Image>();
  EXPECT_EQ(bg->spriteName(), "btn_chengse");
  // The name alone does not show that the picture was found; the pointer does.
  ASSERT_NE(bg->sprite(), nullptr);
  EXPECT_FLOAT_EQ(bg->fillAmount(), 0.75f);
  EXPECT_EQ(bg->kind, engine::Image::Kind::Filled);
  EXPECT_EQ(bg->material, "Material/UIGray");
  // 128 / 255 is about 0.50196, so an alpha rounded to 0.5 would fail at this tolerance.
  EXPECT_NEAR(bg->color.a, 128.0f / 255, 1e-6);
  EXPECT_EQ(w->Find("_Tsfm_Window")->GetComponent<engine::LayoutGroup>()->childAlignment,
            engine::LayoutGroup::Align::Center);
  EXPECT_EQ(w->Find("_Tsfm_Window/_Text_Title")->GetComponent<engine::Text>()->DrawnText(), "Club");
  auto* tab0 = w->Find("_Tsfm_Window/_Tsfm_Tabs/Tab0")->GetComponent<engine::Toggle>();
  auto* tab1 = w->Find("_Tsfm_Window/_Tsfm_Tabs/Tab1")->GetComponent<engine::Toggle>();
  EXPECT_TRUE(tab0->isOn());
  // The tap on tab1 further down has to turn tab0 off, which needs the group link to have survived
  // the copying.
  ASSERT_NE(tab1->group(), nullptr);
  auto* scroll = w->Find("_Tsfm_Window/_ScrollRect_Content")->GetComponent<engine::ScrollView>();
  ASSERT_NE(scroll->content(), nullptr);
  EXPECT_TRUE(scroll->viewport()->GetComponent<engine::UiRect>()->clipsChildren);
  EXPECT_EQ(w->Find("_Tsfm_Window/_InputField_Name")->GetComponent<engine::InputField>()->characterLimit, 8);
  EXPECT_FALSE(w->Find("_Tsfm_Window/_RawImg_Icon")->GetComponent<engine::RawImage>()->blocksTaps);
  EXPECT_FLOAT_EQ(w->Find("Camera")->GetComponent<engine::RenderCamera>()->orthographicSize, 2.5f);
  EXPECT_FALSE(w->Find("_Tsfm_Window/_GO_Locked")->activeSelf());

  // The copy works as built in code: a tab tap switches, the back button is reachable.
  EXPECT_TRUE(ui().TapNode(tab1->node()).reached());
  EXPECT_FALSE(tab0->isOn());
  EXPECT_TRUE(ui().HitNode(w->Find("_Tsfm_Window/_Btn_Back")).reached());
  EXPECT_TRUE(ui().TypeInto(w->Find("_Tsfm_Window/_InputField_Name"), "Ashgrove Club").reached());
  // The limit of 8 cuts the 13 typed characters to the first eight, and the typing still counts as
  // having reached the field.
  EXPECT_EQ(w->Find("_Tsfm_Window/_InputField_Name")->GetComponent<engine::InputField>()->text(), "Ashgrove");
  // Scroll position: the content's top starts at the viewport's top.
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
  // Vertical positions run from 1 at the top to 0 at the far end.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
}

}  // namespace
