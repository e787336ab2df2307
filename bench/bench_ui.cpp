// The UI walk a text front end draws from, and one tap through the hit rule,
// on a busy screen: a canvas with seven layers, a main screen with buttons and
// bars, and a management window with a scrolled list of rows (about 500 nodes).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace {

// Builds the whole screen in its constructor and holds the engine it lives in. lastRowButton is a
// plain pointer into that engine's tree, so it must not be used once eng is gone. nodes counts
// what is created here and also decides when the list stops growing.
struct BusyScreen {
  std::unique_ptr<engine::Engine> eng;
  engine::Node* lastRowButton = nullptr;
  std::size_t nodes = 0;

  // Creates a node with a rectangle and counts it. The canvas and the layers bypass this helper,
  // so they raise the count by hand.
  engine::Node* Make(const std::string& name, engine::Node* parent, float x, float y, float w, float h) {
    engine::Node* n = eng->CreateNode(name, parent);
    auto* r = n->AddComponent<engine::UiRect>();
    r->anchoredPosition = {x, y};
    r->size = {w, h};
    ++nodes;
    return n;
  }
  // Adds three nodes: the button itself with a fully transparent image, then a face and a label of
  // the same size as children. The label text carries a colour tag, so it is more than plain
  // characters.
  engine::Node* Button(const std::string& name, engine::Node* parent, float x, float y, const std::string& label) {
    engine::Node* b = Make(name, parent, x, y, 160, 70);
    b->AddComponent<engine::Image>()->SetAlpha(0);
    b->AddComponent<engine::Button>();
    Make("Face", b, 0, 0, 160, 70)->AddComponent<engine::Image>();
    Make("Label", b, 0, 0, 160, 70)->AddComponent<engine::Text>()->SetText("<color=red>" + label + "</color>");
    return b;
  }

  BusyScreen() {
    engine::Engine::Options o;
    eng = std::make_unique<engine::Engine>(std::move(o));
    engine::Node* canvas = eng->CreateNode("UICanvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::HitTester>();
    ++nodes;
    engine::Node* layers[7];
    const char* names[7] = {"Down", "Centre", "Top", "Guide", "NetworkNotReachable", "Loading", "System"};
    for (int i = 0; i < 7; ++i) {
      layers[i] = eng->CreateNode(names[i], canvas);
      auto* c = layers[i]->AddComponent<engine::Canvas>();
      c->overrideSorting = true;
      // The layers get orders 100 to 700 in array order: "Down" is 100, "Centre" 200 and "System"
      // 700.
      c->sortingOrder = 100 * (i + 1);
      layers[i]->AddComponent<engine::HitTester>();
      ++nodes;
    }
    // The main screen: counters, a bar and two rows of buttons.
    engine::Node* game = Make("_UIGame", layers[0], 0, 0, 750, 1334);
    // Six columns and two rows, from the remainder and the integer quotient of i. Button 7 lands
    // at x = -300 + 120 = -180 and y = 500 - 100 = 400. The columns are 120 apart but the buttons
    // are 160 wide, so neighbours overlap by 40.
    for (int i = 0; i < 12; ++i) {
      Button("_Btn_" + std::to_string(i), game, -300.0f + 120.0f * (i % 6), 500.0f - 100.0f * (i / 6),
             "Button " + std::to_string(i));
    }
    for (int i = 0; i < 4; ++i) {
      engine::Node* counter = Make("_Tsfm_Counter" + std::to_string(i), game, -300.0f + 200.0f * i, 620, 180, 50);
      Make("_Img_Icon", counter, -60, 0, 40, 40)->AddComponent<engine::Image>();
      Make("_Text_Number", counter, 20, 0, 120, 40)->AddComponent<engine::Text>()->SetText("1.25K");
      Make("_Img_Bar", counter, 0, -30, 160, 8)->AddComponent<engine::Image>()->SetFillAmount(0.4f);
    }
    // The management window above it: a background and a list of rows.
    engine::Node* window = Make("_UIChapterManager", layers[1], 0, 0, 750, 1334);
    Make("_Img_Bg", window, 0, 0, 750, 1334)->AddComponent<engine::Image>();
    engine::Node* scroll = Make("_ScrollRect_Content", window, 0, -100, 700, 900);
    scroll->AddComponent<engine::ScrollView>();
    engine::Node* viewport = Make("Viewport", scroll, 0, 0, 700, 900);
    // The viewport has the size of the scroll area and clips the much taller list below it.
    viewport->GetComponent<engine::UiRect>()->clipsChildren = true;
    engine::Node* content = Make("Content", viewport, 0, 0, 700, 900);
    auto* list = content->AddComponent<engine::LayoutGroup>();
    list->spacing = 10;
    list->fitContent = true;
    // The node count ends this loop, not i. 66 nodes exist on entry and each row adds six, so it
    // makes 71 rows and stops at 492. At 160 high with gaps of 10 they need 12060 units against a
    // viewport of 900. Adding nodes above leaves fewer rows here.
    for (int i = 0; nodes < 490; ++i) {
      engine::Node* row = Make("Row" + std::to_string(i), content, 0, 0, 700, 160);
      row->AddComponent<engine::Image>();
      Make("_Text_Name", row, -150, 40, 300, 40)->AddComponent<engine::Text>()->SetText("Student " + std::to_string(i));
      Make("_Text_Level", row, -150, -20, 300, 40)->AddComponent<engine::Text>()->SetText("Lv 3");
      // Overwritten on each pass, so it ends as the button of the final row, Row70.
      lastRowButton = Button("_Btn_OnClick", row, 220, 0, "Upgrade");
    }
  }
};

// Times the walk plus a sum over its layers. No frame runs between passes, so each walk sees the
// same screen.
void BM_UiWalkOfABusyScreen(benchmark::State& state) {
  BusyScreen screen;
  std::size_t items = 0;
  for (auto _ : state) {
    auto layers = screen.eng->ui().Walk();
    // Reset on each pass so that the "drawn" counter reports one walk, not the total.
    items = 0;
    for (const auto& l : layers) items += l.items.size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["nodes"] = static_cast<double>(screen.nodes);
  state.counters["drawn"] = static_cast<double>(items);
}
BENCHMARK(BM_UiWalkOfABusyScreen);

// Building the screen stays outside the loop, leaving one hit test per pass on the button made
// last, at the far end of the list.
void BM_UiTapAtTheLastRowOfABusyScreen(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) {
    auto r = screen.eng->ui().HitNode(screen.lastRowButton);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_UiTapAtTheLastRowOfABusyScreen);

}  // namespace
