/*
 * Exercises the single UI elements: buttons, toggles and their groups, input fields, text, images
 * and render textures, and the walk that lists what is on screen. Input goes through ui(), whose
 * TapNode and TypeInto first decide whether the node can be reached and then fire the element's
 * listeners. Tests record those listener calls in order in a string list and compare the whole
 * list, so an extra or misplaced call fails too. Destroying a node takes effect only when a frame
 * runs, which the render texture test depends on.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::LogLevel;
using engine::TapOutcome;
using UiElements = uitest::UiTest;

TEST_F(UiElements, ATapPressesReleasesThenClicksEachInListenerOrder) {
  engine::Node* canvas = RootCanvas("C");
  engine::Button* b = Btn(canvas, "B");
  std::vector<std::string> seen;
  // The release listener is added before the press listeners, so the expected list shows that the
  // kind of event sets the order first and the order of adding only within one kind.
  b->onPointerUp.Add([&] { seen.push_back("up"); });
  b->onPointerDown.Add([&] { seen.push_back("down1"); });
  b->onPointerDown.Add([&] { seen.push_back("down2"); });
  b->AddClickListener([&] { seen.push_back("click1"); });
  // The id is the only handle for taking out this one listener later, since lambdas cannot be
  // compared.
  const engine::ListenerId second = b->AddClickListener([&] { seen.push_back("click2"); });
  // A listener added while clicking runs from the next click on.
  b->AddClickListener([&] {
    seen.push_back("click3");
    b->AddClickListener([&] { seen.push_back("late"); });
  });
  ASSERT_TRUE(ui().TapNode(b->node()).reached());
  EXPECT_EQ(seen, (std::vector<std::string>{"down1", "down2", "up", "click1", "click2", "click3"}));

  seen.clear();
  EXPECT_TRUE(b->RemoveClickListener(second));
  // The id is used up by the first removal; a second try changes nothing and reports false.
  EXPECT_FALSE(b->RemoveClickListener(second));
  ui().TapNode(b->node());
  // The first click's "late" runs now. This click adds another one, which again has to wait, so
  // "late" appears once.
  EXPECT_EQ(seen, (std::vector<std::string>{"down1", "down2", "up", "click1", "click3", "late"}));
}

TEST_F(UiElements, APressThatClosesItsWindowGivesNoClick) {
  engine::Node* canvas = RootCanvas("C");
  engine::Node* window = eng->CreateNode("_Win", canvas);
  engine::Button* b = Btn(window, "B");
  int* clicks = Clicks(b);
  b->onPointerDown.Add([&] { window->SetActive(false); });
  // The outcome is settled before the press runs, so the tap still counts as reached although the
  // window is gone by the time the click would come.
  EXPECT_TRUE(ui().TapNode(b->node()).reached());
  EXPECT_EQ(*clicks, 0);
}

TEST_F(UiElements, AThrowingListenerIsLoggedTheOthersRunAndSoDoesTheNextFrame) {
  engine::Node* canvas = RootCanvas("C");
  engine::Button* b = Btn(canvas, "B");
  // The throwing listener is added first, so the counter below shows that listeners after it still
  // get their turn.
  b->AddClickListener([] { throw std::runtime_error("boom"); });
  int* clicks = Clicks(b);
  ui().TapNode(b->node());
  EXPECT_TRUE(engine::Log::Has(LogLevel::Error, "Button click: boom"));
  EXPECT_EQ(*clicks, 1);
  eng->Frame(1.0f / 60);
  eng->Frame(1.0f / 60);
  EXPECT_EQ(eng->frameCount(), 2u);
  ui().TapNode(b->node());
  EXPECT_EQ(*clicks, 2);
  // The log holds one entry per tap: the failing listener stays attached and is called again on
  // the second tap.
  EXPECT_EQ(engine::Log::Count(LogLevel::Error, "Button click: boom"), 2u);
}

// Three toggles in one group, with each change recorded as the tab's index followed by "+" for on
// or "-" for off. Every test starts with tab 0 on and an empty change list.
class Tabs : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    engine::Node* canvas = RootCanvas("C");
    engine::Node* bar = Box(canvas, "Tabs", 0, 0, 700, 100);
    group = bar->AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      // Centres at -250, 0 and 250 with a width of 200 leave gaps of 50, so a tap at one tab's
      // centre cannot land on its neighbour.
      engine::Node* n = Box(bar, "Tab" + std::to_string(i), -250.0f + 250.0f * i, 0, 200, 80);
      n->AddComponent<engine::Image>();
      auto* t = n->AddComponent<engine::Toggle>();
      // Copied into the listener by value, so each keeps its own number after the loop has moved
      // on.
      const int index = i;
      t->onValueChanged.Add([this, index](bool on) { changes.push_back(std::to_string(index) + (on ? "+" : "-")); });
      t->SetGroup(group);
      tabs.push_back(t);
    }
    // Switched on only after all three have joined the group; the clear that follows drops
    // whatever this step reported.
    tabs[0]->SetIsOn(true);
    changes.clear();
  }
  std::vector<bool> States() {
    std::vector<bool> s;
    for (auto* t : tabs) s.push_back(t->isOn());
    return s;
  }
  engine::ToggleGroup* group = nullptr;
  std::vector<engine::Toggle*> tabs;
  std::vector<std::string> changes;
};

TEST_F(Tabs, AGroupKeepsExactlyOneOn) {
  EXPECT_TRUE(ui().TapNode(tabs[1]->node()).reached());
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  // The tab going off reports before the one coming on, so a listener that closes a page runs
  // before the one that opens the next.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  // The one that is on stays on when tapped again, and says nothing.
  changes.clear();
  ui().TapNode(tabs[1]->node());
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(changes.empty());
  // Set by code, quietly.
  tabs[2]->SetIsOnWithoutNotify(true);
  // The group rule still holds without notice: tab 1 is switched off as well, and neither of them
  // reports.
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(changes.empty());
}

TEST_F(Tabs, AGroupThatAllowsSwitchingOffLetsTheLastOneGo) {
  group->allowSwitchOff = true;
  // Tab 0 is the one that is on, so this tap asks to switch off the last one. Without
  // allowSwitchOff the group would refuse, as the test above shows.
  ui().TapNode(tabs[0]->node());
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(changes, (std::vector<std::string>{"0-"}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Tabs, ATabThatIsNotInteractableStaysAsItIs) {
  tabs[2]->SetInteractable(false);
  EXPECT_EQ(ui().TapNode(tabs[2]->node()).outcome, TapOutcome::NotInteractable);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(UiElements, ATemplateToggleFindsItsGroupByPath) {
  // The toggles name their group by text, "Bar", because content cannot hold a pointer;
  // instantiating has to turn that into the ToggleGroup of the new tree.
  auto tree =
      eng->BuildTemplate(nlohmann::json::parse(R"({"name":"Root","components":[{"type":"Canvas"},{"type":"HitTester"}],
    "children":[{"name":"Bar","components":[{"type":"ToggleGroup"}],"children":[
      {"name":"A","components":[{"type":"Toggle","fields":{"group":"Bar","isOn":true}}]},
      {"name":"B","components":[{"type":"Toggle","fields":{"group":"Bar"}}]}]}]})"));
  engine::Node* root = eng->Instantiate(*tree);
  auto* a = root->Find("Bar/A")->GetComponent<engine::Toggle>();
  auto* b = root->Find("Bar/B")->GetComponent<engine::Toggle>();
  ASSERT_NE(a->group(), nullptr);
  EXPECT_EQ(a->group(), b->group());
  // Equal pointers alone would not show that the toggles joined the group. Switching B on must
  // switch A off, which only works if the group knows both.
  b->SetIsOn(true);
  EXPECT_FALSE(a->isOn());
}

TEST_F(UiElements, TypingGoesThroughTheHitRuleAndTheLimit) {
  engine::Node* canvas = RootCanvas("C");
  engine::Node* n = Box(canvas, "_InputField_Name", 0, 0, 300, 60);
  n->AddComponent<engine::Image>();
  auto* field = n->AddComponent<engine::InputField>();
  // The limit cuts the text instead of refusing it: the six characters of "Tavik!" become "Tavi".
  field->characterLimit = 4;
  std::vector<std::string> seen;
  field->onValueChanged.Add([&](const std::string& t) { seen.push_back("changed " + t); });
  field->onEndEdit.Add([&](const std::string& t) { seen.push_back("end " + t); });
  EXPECT_TRUE(ui().TypeInto(n, "Tavik!").reached());
  EXPECT_EQ(field->text(), "Tavi");
  // The typed text arrives as one change and one end of edit, not one change for each character.
  EXPECT_EQ(seen, (std::vector<std::string>{"changed Tavi", "end Tavi"}));
  field->SetInteractable(false);
  EXPECT_EQ(ui().TypeInto(n, "Other").outcome, TapOutcome::NotInteractable);
  // Refused typing leaves the old text in place.
  EXPECT_EQ(field->text(), "Tavi");
  engine::Button* b = Btn(canvas, "B", 0, 300);
  // The button can be tapped, but its node has no InputField, so typing is turned down with an
  // outcome of its own.
  EXPECT_EQ(ui().TypeInto(b->node(), "x").outcome, TapOutcome::NotAnInput);
}

// One row of the table below: the text as it is stored and the text expected on screen.
struct StripCase {
  const char* text;
  const char* drawn;
};

class RichText : public ::testing::TestWithParam<StripCase> {};

TEST_P(RichText, TagsAreKeptInTheTextAndStrippedWhenDrawn) {
  EXPECT_EQ(engine::StripRichText(GetParam().text), GetParam().drawn) << GetParam().text;
}

// Tags are judged one by one, without looking for a partner. An unclosed opening tag is still
// removed, and "<color=>" stays for want of a value while the "</color>" after it goes. Anything
// that is not a complete, known tag of the right form stays as plain text: "< 2 >", "<unknown>",
// "<b=1>" and a tag cut off before its ">".
INSTANTIATE_TEST_SUITE_P(Table, RichText,
                         ::testing::Values(StripCase{"plain", "plain"},
                                           StripCase{"<color=red>5</color> coins", "5 coins"},
                                           StripCase{"<color=#FF0000FF>x</color>", "x"},
                                           StripCase{"<b>bold</b> and <i>it</i>", "bold and it"},
                                           StripCase{"<size=30>Lv.3</size>", "Lv.3"},
                                           StripCase{"<color=red><b>nested</b></color>", "nested"},
                                           StripCase{"a<quad material=1 size=20 x=0 y=0 width=1 height=1>b", "ab"},
                                           StripCase{"1 < 2 > 0", "1 < 2 > 0"},
                                           StripCase{"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
                                           StripCase{"<color=>empty value</color>", "<color=>empty value"},
                                           StripCase{"<b=1>b takes no value", "<b=1>b takes no value"},
                                           StripCase{"cut <color=red", "cut <color=red"},
                                           StripCase{"<color=red>未闭合", "未闭合"}, StripCase{"", ""}));

TEST_F(UiElements, ATextKeepsItsTagsAndDrawsWithout) {
  // No canvas is needed here, since the drawn text is worked out from the component alone.
  auto* t = eng->CreateNode("Label")->AddComponent<engine::Text>();
  t->SetText("<color=red>Lv.Max</color>");
  EXPECT_EQ(t->text(), "<color=red>Lv.Max</color>");
  EXPECT_EQ(t->DrawnText(), "Lv.Max");
  // The drawn text follows the flag as it stands at the call, so switching it off needs no new
  // SetText.
  t->richText = false;
  EXPECT_EQ(t->DrawnText(), "<color=red>Lv.Max</color>");
}

TEST_F(UiElements, AnImageBarFillsBetweenEmptyAndFullAndSizesToItsSprite) {
  auto* img = eng->CreateNode("Bar")->AddComponent<engine::Image>();
  img->SetFillAmount(0.25f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
  // Values outside 0 to 1 are pulled to the nearer end: 3 becomes 1 and -1 becomes 0.
  img->SetFillAmount(3);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->SetFillAmount(-1);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
  // NaN compares false with both ends, so a plain clamp would let it through; it has to come out
  // as an empty bar.
  img->SetFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);

  img->SetSpriteName("btn_chengse");
  ASSERT_NE(img->sprite(), nullptr);
  // Native size copies the sprite's 200 by 80 onto the node's UiRect.
  img->SetNativeSize();
  EXPECT_EQ(img->node()->GetComponent<engine::UiRect>()->size, (engine::Vector2{200, 80}));
  // An unknown name clears the sprite but is itself kept, so what the content asked for can still
  // be read.
  img->SetSpriteName("no_such_sprite");
  EXPECT_EQ(img->sprite(), nullptr);
  EXPECT_EQ(img->spriteName(), "no_such_sprite");
}

TEST_F(UiElements, ARenderTextureIsReleasedWhenItsCameraIsDestroyed) {
  engine::Node* rig = eng->CreateNode("cardModelToIcon");
  auto* camera = eng->CreateNode("Camera", rig)->AddComponent<engine::RenderCamera>();
  camera->targetTexture = ui().CreateRenderTexture(324, 384, 16);
  // A second owner, so the test can still ask the texture after the camera is gone. It also shows
  // that release comes with the camera's end and not with the last pointer.
  std::shared_ptr<engine::RenderTexture> texture = camera->targetTexture;
  engine::Node* canvas = RootCanvas("C");
  auto* icon = Box(canvas, "_RawImg_Icon", 0, 0, 10, 10)->AddComponent<engine::RawImage>();
  icon->texture = texture;
  // The box starts as 10 by 10 and takes the texture's 324 by 384.
  icon->SetNativeSize();
  EXPECT_EQ(icon->node()->GetComponent<engine::UiRect>()->size, (engine::Vector2{324, 384}));
  EXPECT_TRUE(icon->ShowsTexture());
  EXPECT_EQ(ui().LiveRenderTextureCount(), 1u);

  // Destroying the rig takes its child, the camera, along; the camera itself is never destroyed
  // directly.
  eng->Destroy(rig);
  EXPECT_FALSE(texture->released()) << "destroys wait for the end of the frame";
  eng->Frame(1.0f / 60);
  EXPECT_TRUE(texture->released());
  // The icon still holds its pointer, so it has to look at the released state and not just for
  // null.
  EXPECT_FALSE(icon->ShowsTexture());
  EXPECT_EQ(ui().LiveRenderTextureCount(), 0u);
}

TEST_F(UiElements, TheWalkListsLayersTopFirstWithTreesAsDrawn) {
  engine::Node* canvas = RootCanvas("UICanvas");
  engine::Node* down = Layer(canvas, "Down", 100);
  engine::Node* top = Layer(canvas, "Top", 300);
  engine::Button* b = Btn(down, "_Btn_Setting");
  auto* label = Box(b->node(), "Label", 0, 0, 100, 40)->AddComponent<engine::Text>();
  label->SetText("<b>Settings</b>");
  b->SetInteractable(false);
  auto* bar = Box(down, "_Img_Bar", 0, 300, 100, 10)->AddComponent<engine::Image>();
  bar->SetFillAmount(0.5f);
  auto* tip = Box(top, "_UITip", 0, 0, 300, 100)->AddComponent<engine::Text>();
  tip->SetText("Saved");
  engine::Node* faded = Box(top, "Faded", 0, 0, 10, 10);
  // An alpha of 0 on the group hides both the node and the text inside it from the plain walk.
  faded->AddComponent<engine::CanvasGroup>()->alpha = 0;
  Box(faded, "Inside", 0, 0, 10, 10)->AddComponent<engine::Text>()->SetText("unseen");

  const auto layers = ui().Walk();
  // The two layers and the root canvas make three. The root comes last with order 0, though the
  // layers are its children.
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0].sortingOrder, 300);
  EXPECT_EQ(layers[1].sortingOrder, 100);
  EXPECT_EQ(layers[2].sortingOrder, 0);
  ASSERT_EQ(layers[0].items.size(), 2u) << "the faded group is left out";
  EXPECT_EQ(layers[0].items[1].text->DrawnText(), "Saved");
  const auto& downItems = layers[1].items;
  // Parents come before their children, in sibling order: Down, the button, its Label, then the
  // bar.
  ASSERT_EQ(downItems.size(), 4u);
  EXPECT_EQ(downItems[0].node, down);
  EXPECT_EQ(downItems[1].button, b);
  EXPECT_FALSE(downItems[1].interactable);
  // Depth counts from the layer's own node: Down is 0, the button 1 and its label 2.
  EXPECT_EQ(downItems[2].depth, 2);
  EXPECT_EQ(downItems[2].text->DrawnText(), "Settings");
  EXPECT_FLOAT_EQ(downItems[3].image->fillAmount(), 0.5f);
  // Walk(true) also lists what is faded out: Top, _UITip, Faded and Inside make four.
  EXPECT_EQ(ui().Walk(true)[0].items.size(), 4u);
}

}  // namespace
