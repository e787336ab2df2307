/*
 * Checks which node takes a tap when canvases, siblings, groups, clipping and holes compete for
 * it. The table test builds one fixed screen, lets each case change it, taps a target and compares
 * the outcome, the blocking node and the listener calls. The later tests cover taps at a bare
 * point, scrolling into view, a raised tutorial target and how nodes are named in reports. TapNode
 * and TapAt fire listeners, while TakesTap and HitAt only ask, so the click counters also show
 * that asking has no effect.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using engine::TapOutcome;
using UiHits = uitest::UiTest;

// The main canvas with two layers, as windows stand on them: a button "A" on
// the lower layer, two overlapping buttons "B1" (earlier) and "B2" (later) in
// one window of the lower layer, and a window "Pop" above with a full-screen cover.
struct Screen {
  // The pointers are not owned here; the nodes belong to the engine and are good only while it
  // keeps them.
  engine::Node* canvas;
  engine::Node* down;
  engine::Node* centre;
  engine::Node* pop;
  engine::Button* a;
  engine::Button* b1;
  engine::Button* b2;
  // Blocks nothing until pop is made active, since Build leaves that window hidden.
  engine::Image* cover;
};

// One row of the table: a change to the screen, a target to tap and what must come of it.
struct HitCase {
  const char* name;
  // Runs after Build and before the target is looked up and tapped, so it may change any part of
  // the screen.
  std::function<void(uitest::UiTest&, Screen&)> setup;
  // The path below UICanvas, as in "Down/_Win/B1"; the test puts "UICanvas/" in front.
  const char* target;
  TapOutcome outcome;
  const char* blocker;  // the node that took the tap instead, when blocked
};

// UiTest already is a gtest fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class HitRule : public uitest::UiTest, public ::testing::WithParamInterface<HitCase> {
 protected:
  Screen Build() {
    Screen s{};
    s.canvas = RootCanvas("UICanvas");
    s.down = Layer(s.canvas, "Down", 100);
    s.centre = Layer(s.canvas, "Centre", 200);
    s.a = Btn(s.down, "A", -200, 400);
    engine::Node* win = eng->CreateNode("_Win", s.down);
    s.b1 = Btn(win, "B1", 0, 0);
    // Created after B1 and shifted by only 50, so B2 lies on top of B1's centre, the point a tap
    // at B1 aims for.
    s.b2 = Btn(win, "B2", 50, 0);
    s.pop = eng->CreateNode("_Pop", s.centre);
    s.cover = Cover(s.pop, "_Img_Bg");
    // Hidden at first, so that a case which does not open the window sees the lower layer
    // uncovered.
    s.pop->SetActive(false);
    return s;
  }
};

TEST_P(HitRule, ATapAtANodeFollowsTheRule) {
  const HitCase& c = GetParam();
  Screen s = Build();
  c.setup(*this, s);
  // Cases with a switched-off target count on Find returning inactive nodes as well; otherwise
  // they would stop at the assert.
  engine::Node* target = eng->Find(std::string("UICanvas/") + c.target);
  ASSERT_NE(target, nullptr) << c.target;
  auto* button = target->GetComponent<engine::Button>();
  int* clicks = Clicks(button);
  int downs = 0;
  button->onPointerDown.Add([&] { ++downs; });

  const engine::TapResult r = ui().TapNode(target);
  EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.Describe();
  // A null blocker leaves r.hit unchecked; only the Blocked rows name a node.
  if (c.blocker) {
    ASSERT_NE(r.hit, nullptr) << c.name;
    EXPECT_EQ(r.hit->name(), c.blocker) << c.name;
  }
  // Press and click go together: both fire once for a reached tap, and neither fires for any other
  // outcome.
  const int expected = c.outcome == TapOutcome::Reached ? 1 : 0;
  EXPECT_EQ(*clicks, expected) << c.name;
  EXPECT_EQ(downs, expected) << c.name << ": no press without a reached tap";
}

// For cases that test the screen just as Build leaves it.
void Nothing(uitest::UiTest&, Screen&) {}
void OpenPop(uitest::UiTest&, Screen& s) { s.pop->SetActive(true); }

// The case names hold spaces, which gtest does not allow in test names, so tests are named by
// index, as in "case3", and the readable name appears only in failure messages.
INSTANTIATE_TEST_SUITE_P(
    Table, HitRule,
    ::testing::Values(
        HitCase{"open", Nothing, "Down/A", TapOutcome::Reached, nullptr},
        HitCase{"a higher layer covers", OpenPop, "Down/A", TapOutcome::Blocked, "_Img_Bg"},
        HitCase{"raised above the cover with a canvas of its own",
                [](uitest::UiTest&, Screen& s) {
                  s.pop->SetActive(true);
                  auto* c = s.a->node()->AddComponent<engine::Canvas>();
                  c->overrideSorting = true;
                  // One above the Centre layer's 200, which is what lifts the button over the
                  // cover.
                  c->sortingOrder = 201;
                  // A canvas of its own takes the button out of the reach of Down's hit tester, so
                  // it needs one itself. The next case leaves this out and the tap goes to the
                  // cover.
                  s.a->node()->AddComponent<engine::HitTester>();
                },
                "Down/A", TapOutcome::Reached, nullptr},
        HitCase{"raised without a hit tester: the tap falls to the cover",
                [](uitest::UiTest&, Screen& s) {
                  s.pop->SetActive(true);
                  auto* c = s.a->node()->AddComponent<engine::Canvas>();
                  c->overrideSorting = true;
                  c->sortingOrder = 201;
                },
                "Down/A", TapOutcome::Blocked, "_Img_Bg"},
        HitCase{"a raised canvas sorted back to 0 is covered again",
                [](uitest::UiTest&, Screen& s) {
                  s.pop->SetActive(true);
                  auto* c = s.a->node()->AddComponent<engine::Canvas>();
                  // Without the override the button sorts with its layer again, at 100 and below
                  // the cover at 200, even though it still has a canvas and a hit tester.
                  c->overrideSorting = false;
                  c->sortingOrder = 0;
                  s.a->node()->AddComponent<engine::HitTester>();
                },
                "Down/A", TapOutcome::Blocked, "_Img_Bg"},
        HitCase{"a later sibling overlapping covers", Nothing, "Down/_Win/B1", TapOutcome::Blocked, "B2"},
        HitCase{"the later sibling itself", Nothing, "Down/_Win/B2", TapOutcome::Reached, nullptr},
        HitCase{"a sibling that lets taps through",
                [](uitest::UiTest&, Screen& s) { s.b2->node()->GetComponent<engine::Image>()->blocksTaps = false; },
                "Down/_Win/B1", TapOutcome::Reached, nullptr},
        HitCase{"a see-through sibling still covers",
                [](uitest::UiTest&, Screen& s) { s.b2->node()->GetComponent<engine::Image>()->SetAlpha(0); },
                "Down/_Win/B1", TapOutcome::Blocked, "B2"},
        HitCase{"moved earlier in its window",
                [](uitest::UiTest&, Screen& s) { s.b2->node()->SetSiblingIndex(0); },
                "Down/_Win/B1", TapOutcome::Reached, nullptr},
        HitCase{"inactive", [](uitest::UiTest&, Screen& s) { s.a->node()->SetActive(false); }, "Down/A",
                TapOutcome::Inactive, nullptr},
        HitCase{"in a hidden window", [](uitest::UiTest&, Screen& s) { s.down->SetActive(false); }, "Down/A",
                TapOutcome::Inactive, nullptr},
        HitCase{"not interactable", [](uitest::UiTest&, Screen& s) { s.a->SetInteractable(false); }, "Down/A",
                TapOutcome::NotInteractable, nullptr},
        HitCase{"button component disabled",
                [](uitest::UiTest&, Screen& s) { s.a->SetEnabled(false); }, "Down/A", TapOutcome::NotInteractable,
                nullptr},
        HitCase{"a canvas group turns interaction off",
                [](uitest::UiTest&, Screen& s) { s.down->AddComponent<engine::CanvasGroup>()->interactable = false; },
                "Down/A", TapOutcome::NotInteractable, nullptr},
        HitCase{"a group that ignores its parents turns it back on",
                [](uitest::UiTest&, Screen& s) {
                  s.down->AddComponent<engine::CanvasGroup>()->interactable = false;
                  auto* g = s.a->node()->AddComponent<engine::CanvasGroup>();
                  // Cuts the button off from the group on Down that turned interaction off, so
                  // only its own group counts, and that one was left as created.
                  g->ignoreParentGroups = true;
                },
                "Down/A", TapOutcome::Reached, nullptr},
        HitCase{"a cover in a group that lets taps through",
                [](uitest::UiTest&, Screen& s) {
                  s.pop->SetActive(true);
                  // The group sits on the window and not on the cover, so the setting has to reach
                  // down to the child image.
                  s.pop->AddComponent<engine::CanvasGroup>()->blocksTaps = false;
                },
                "Down/A", TapOutcome::Reached, nullptr},
        HitCase{"a faded cover still blocks",
                [](uitest::UiTest&, Screen& s) {
                  s.pop->SetActive(true);
                  // Being invisible is no reason to let a tap through; only blocksTaps does that,
                  // as in the case before.
                  s.pop->AddComponent<engine::CanvasGroup>()->alpha = 0;
                },
                "Down/A", TapOutcome::Blocked, "_Img_Bg"},
        HitCase{"the button's own group lets taps through: nothing takes it",
                [](uitest::UiTest&, Screen& s) {
                  // The button's image no longer takes the tap and the cover is hidden, so no node
                  // is left to be hit: the outcome is Missed and not Blocked.
                  s.a->node()->AddComponent<engine::CanvasGroup>()->blocksTaps = false;
                },
                "Down/A", TapOutcome::Missed, nullptr},
        HitCase{"a window shrunk to nothing",
                [](uitest::UiTest&, Screen& s) { s.a->node()->localScale = {0, 0, 1}; }, "Down/A",
                TapOutcome::Missed, nullptr},
        HitCase{"a layer without a hit tester takes no taps",
                [](uitest::UiTest&, Screen& s) { s.down->GetComponent<engine::HitTester>()->SetEnabled(false); },
                "Down/A", TapOutcome::Missed, nullptr}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(UiHits, RootCanvasesOfOneSortOrderDrawInCreationOrder) {
  engine::Node* first = RootCanvas("First", 5);
  engine::Button* under = Btn(first, "Under");
  engine::Node* second = RootCanvas("Second", 5);
  // Both roots have order 5, so the one created later lies on top and its cover takes the tap.
  Cover(second, "Over");
  auto r = ui().TapNode(under->node());
  EXPECT_EQ(r.outcome, TapOutcome::Blocked);
  EXPECT_EQ(r.hit->name(), "Over");
  // A higher order wins whatever the creation order.
  first->GetComponent<engine::Canvas>()->sortingOrder = 6;
  EXPECT_EQ(ui().TapNode(under->node()).outcome, TapOutcome::Reached);
}

TEST_F(UiHits, ATapOnAButtonsChildGraphicReachesTheButton) {
  engine::Node* canvas = RootCanvas("C");
  engine::Node* node = Box(canvas, "Btn", 0, 0, 200, 80);
  // With nothing of its own to hit, the button depends on hits on its children being passed up to
  // it.
  auto* button = node->AddComponent<engine::Button>();  // no graphic of its own
  Box(node, "Face", 0, 0, 200, 80)->AddComponent<engine::Image>();
  auto* label = Box(node, "Label", 0, 0, 200, 80)->AddComponent<engine::Text>();
  label->SetText("OK");
  // Label is the later child and lies over Face. Made to take taps, it becomes the node that is
  // hit, and the button above it must still get the click.
  label->blocksTaps = true;
  int* clicks = Clicks(button);
  EXPECT_EQ(ui().TapNode(node).outcome, TapOutcome::Reached);
  EXPECT_EQ(ui().TapNode(label->node()).outcome, TapOutcome::Reached);
  EXPECT_EQ(*clicks, 2);
}

TEST_F(UiHits, PointTapsAndTheWorldHook) {
  engine::Node* canvas = RootCanvas("C");
  engine::Button* b = Btn(canvas, "B", 0, 0, 200, 80);
  engine::Node* panel = Box(canvas, "Panel", 0, 400, 300, 100);
  panel->AddComponent<engine::Image>();
  int* clicks = Clicks(b);
  // The middle of a 750 by 1334 screen. Box and button positions are offsets from it, so the panel
  // at y 400 is centred on 667 + 400.
  const engine::Vector2 centre{375, 667};

  // A question only: the counter is still 1 after the tap that follows.
  EXPECT_TRUE(ui().TakesTap(centre));
  EXPECT_EQ(ui().TapAt(centre).outcome, TapOutcome::Reached);
  EXPECT_EQ(*clicks, 1);
  // A panel that acts on nothing still keeps the tap from the world.
  const auto absorbed = ui().TapAt({375, 667 + 400});
  EXPECT_EQ(absorbed.outcome, TapOutcome::Absorbed);
  EXPECT_EQ(absorbed.hit, panel);
  EXPECT_TRUE(ui().TakesTap({375, 667 + 400}));
  // Bare screen: the world's.
  EXPECT_FALSE(ui().TakesTap({10, 10}));
  EXPECT_EQ(ui().TapAt({10, 10}).outcome, TapOutcome::Missed);
  // A button on no canvas is not on the screen at all.
  engine::Node* loose = eng->CreateNode("Loose");
  loose->AddComponent<engine::Image>();
  EXPECT_EQ(ui().TapNode(loose->AddComponent<engine::Button>()->node()).outcome, TapOutcome::NotShown);
  // A null node is a valid argument with an outcome of its own, so a caller may pass on a failed
  // lookup.
  EXPECT_EQ(ui().TapNode(nullptr).outcome, TapOutcome::Gone);
  b->SetInteractable(false);
  EXPECT_EQ(ui().TapAt(centre).outcome, TapOutcome::NotInteractable);
  // A button that is switched off still keeps the tap from the world below, though nothing is
  // clicked.
  EXPECT_TRUE(ui().TakesTap(centre));
  EXPECT_EQ(*clicks, 1);
}

TEST_F(UiHits, AGraphicWithAHoleLetsTapsThroughIt) {
  // An overlay that blocks everything but a hole over its target (a tutorial's mask).
  struct Mask : engine::Graphic {
    engine::ScreenRect hole;
    // Leaves its own rectangle out of account: every point asked about is taken unless it lies in
    // the hole.
    bool TakesTapAt(engine::Vector2 p, const engine::ScreenRect&) const override { return !hole.Contains(p); }
  };
  engine::Node* canvas = RootCanvas("C");
  engine::Button* under = Btn(canvas, "Under", 0, 0, 200, 80);
  engine::Button* aside = Btn(canvas, "Aside", 0, 300, 200, 80);
  auto* mask = eng->CreateNode("Mask", canvas)->AddComponent<Mask>();
  // The rectangle is copied once, so the hole would not follow the button if it moved later.
  mask->hole = ui().RectOf(under->node());
  EXPECT_EQ(ui().TapNode(under->node()).outcome, TapOutcome::Reached);
  // Aside is centred 300 from the middle while the hole reaches only 40 up and down, so this tap
  // meets the mask.
  const auto r = ui().TapNode(aside->node());
  EXPECT_EQ(r.outcome, TapOutcome::Blocked);
  EXPECT_EQ(r.hit->name(), "Mask");
}

TEST_F(UiHits, AnElementOutsideItsViewportIsScrolledIntoViewBeforeTheTap) {
  engine::Node* canvas = RootCanvas("C");
  engine::Node* view = Box(canvas, "_ScrollRect_List", 0, 0, 400, 300);
  view->AddComponent<engine::ScrollView>();
  engine::Node* viewport = eng->CreateNode("Viewport", view);
  viewport->AddComponent<engine::UiRect>()->SetAnchors({0, 0}, {1, 1});
  // Anchors in opposite corners with a size of 0 stretch the viewport over exactly its 400 by 300
  // parent.
  viewport->GetComponent<engine::UiRect>()->size = {0, 0};
  viewport->GetComponent<engine::UiRect>()->clipsChildren = true;
  engine::Node* content = Box(viewport, "Content", 0, 0, 400, 300);
  // The list shows 150 above and below its centre, so a row at -600 is well outside it.
  engine::Button* far = Btn(content, "Far", 0, -600, 200, 80);
  // Created last, the cover would lie over the list; index 0 puts it behind, where it catches
  // whatever the list lets past.
  Cover(canvas, "Behind")->node()->SetSiblingIndex(0);
  // Below the fold the row is clipped: a tap at its place lands behind the list.
  const engine::Vector2 farPoint = ui().RectOf(far->node()).Center();
  // HitAt takes the screen as it stands and does not scroll, unlike the TapNode below.
  EXPECT_EQ(ui().HitAt(farPoint).hit->name(), "Behind");
  int* clicks = Clicks(far);
  const auto r = ui().TapNode(far->node());
  EXPECT_EQ(r.outcome, TapOutcome::Reached) << r.Describe();
  EXPECT_EQ(*clicks, 1);
  // The row itself has moved: its centre, outside the viewport before, now lies within it.
  EXPECT_TRUE(ui().RectOf(viewport).Contains(ui().RectOf(far->node()).Center()));
}

TEST_F(UiHits, ATargetRaisedAboveTheTutorialOverlayTakesItsTapsAndTheOverlayTheRest) {
  engine::Node* canvas = RootCanvas("UICanvas");
  engine::Node* down = Layer(canvas, "Down", 100);
  engine::Node* guide = Layer(canvas, "Guide", 400);
  engine::Node* game = eng->CreateNode("_UIGame", down);
  engine::Button* target = Btn(game, "Btn", 0, -500);
  engine::Button* other = Btn(game, "_Btn_Setting", 0, 500);
  // A button as large as the screen, in a layer at 400, over everything in Down at 100.
  engine::Button* overlay = Btn(eng->CreateNode("_UIGuide", guide), "_Btn_OnClick", 0, 0, 750, 1334);
  int* targetClicks = Clicks(target);
  int* overlayClicks = Clicks(overlay);
  int* otherClicks = Clicks(other);

  EXPECT_EQ(ui().TapNode(target->node()).outcome, engine::TapOutcome::Blocked);
  auto* raise = target->node()->AddComponent<engine::Canvas>();
  target->node()->AddComponent<engine::HitTester>();
  raise->SetOverrideSorting(true);
  // One above the Guide layer's 400. It takes both calls, as the order has no say while the
  // override is off.
  raise->SetSortingOrder(401);
  EXPECT_TRUE(ui().TapNode(target->node()).reached());
  EXPECT_TRUE(ui().TakesTap(ui().RectOf(target->node()).Center()));
  const auto blocked = ui().TapNode(other->node());
  EXPECT_EQ(blocked.outcome, engine::TapOutcome::Blocked);
  // CanvasPath leaves out the root canvas, while Describe gives the path with it.
  EXPECT_EQ(engine::Ui::CanvasPath(blocked.hit), "Guide/_UIGuide/_Btn_OnClick");
  EXPECT_EQ(blocked.Describe(), "blocked by UICanvas/Guide/_UIGuide/_Btn_OnClick");
  EXPECT_EQ(*targetClicks, 1);
  // A blocked tap at a node is only reported, not handed to the blocker, so the overlay's own
  // button was not clicked.
  EXPECT_EQ(*overlayClicks, 0);
  EXPECT_EQ(*otherClicks, 0);
  // Lowered again: sort order 0 and no override.
  raise->SetSortingOrder(0);
  raise->SetOverrideSorting(false);
  EXPECT_EQ(ui().TapNode(target->node()).outcome, engine::TapOutcome::Blocked);

  // The raised target draws in a layer of its own above the overlay.
  const auto layers = ui().Walk();
  // The target still has its canvas, but without the override that makes no layer: only the root,
  // Down and Guide are listed.
  ASSERT_EQ(layers.size(), 3u);
  raise->SetOverrideSorting(true);
  raise->SetSortingOrder(401);
  const auto raised = ui().Walk();
  ASSERT_EQ(raised.size(), 4u);
  EXPECT_EQ(raised[0].sortingOrder, 401);
  // The target's own node opens its new layer, and at 401 that layer comes before Guide.
  EXPECT_EQ(raised[0].items[0].node, target->node());
}

TEST_F(UiHits, AButtonIsLabelledByItsFirstTextAndNamedByItsCanvasPath) {
  engine::Node* canvas = RootCanvas("UICanvas");
  engine::Node* layer = Layer(canvas, "Centre", 200);
  engine::Button* b = Btn(eng->CreateNode("_UIAdsTips", layer), "_Btn_BtnWatch");
  engine::Node* bg = eng->CreateNode("bg", b->node());
  auto* hidden = eng->CreateNode("Hidden", bg)->AddComponent<engine::Text>();
  hidden->SetText("never drawn");
  // This text comes first in the tree, so the empty label below shows that inactive texts are
  // passed over and that a button without a visible one gives "".
  hidden->node()->SetActive(false);
  EXPECT_EQ(engine::Ui::LabelOf(b->node()), "");
  eng->CreateNode("Label", bg)->AddComponent<engine::Text>()->SetText("<color=yellow>Free</color>");
  // The text is found two levels down, below "bg", and comes back as drawn, without its colour
  // tags.
  EXPECT_EQ(engine::Ui::LabelOf(b->node()), "Free");
  EXPECT_EQ(engine::Ui::CanvasPath(b->node()), "Centre/_UIAdsTips/_Btn_BtnWatch");
  // The path can be used again: looked up from the root canvas, it leads back to the same node.
  EXPECT_EQ(canvas->Find(engine::Ui::CanvasPath(b->node())), b->node());
}

}  // namespace
