#pragma once
// A fresh engine with a UI built in code: a root canvas filling the 750 x 1334
// screen, layers that sort on their own, boxes placed around the centre.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace uitest {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::ClearCapture();
    engine::Engine::Options o;
    o.contentRoot = std::string(ASHGROVE_TEST_DATA) + "/../engine/content";
    eng = std::make_unique<engine::Engine>(std::move(o));
  }
  void TearDown() override { eng.reset(); }

  engine::Ui& ui() { return eng->ui(); }

  engine::Node* RootCanvas(const std::string& name, int order = 0, bool hits = true) {
    engine::Node* n = eng->CreateNode(name);
    n->AddComponent<engine::Canvas>()->sortingOrder = order;
    if (hits) n->AddComponent<engine::HitTester>();
    return n;
  }
  // A child filling its parent that draws at its own sort order.
  engine::Node* Layer(engine::Node* parent, const std::string& name, int order, bool hits = true) {
    engine::Node* n = eng->CreateNode(name, parent);
    auto* c = n->AddComponent<engine::Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = order;
    if (hits) n->AddComponent<engine::HitTester>();
    return n;
  }
  // A node whose centre is (x, y) from its parent's centre.
  engine::Node* Box(engine::Node* parent, const std::string& name, float x, float y, float w, float h) {
    engine::Node* n = eng->CreateNode(name, parent);
    auto* r = n->AddComponent<engine::UiRect>();
    r->anchoredPosition = {x, y};
    r->size = {w, h};
    return n;
  }
  engine::Button* Btn(engine::Node* parent, const std::string& name, float x = 0, float y = 0, float w = 200,
                      float h = 80) {
    engine::Node* n = Box(parent, name, x, y, w, h);
    n->AddComponent<engine::Image>();
    return n->AddComponent<engine::Button>();
  }
  // A full-size image over its parent (a window's dark background).
  engine::Image* Cover(engine::Node* parent, const std::string& name) {
    return eng->CreateNode(name, parent)->AddComponent<engine::Image>();
  }
  // Counts the clicks a button receives.
  int* Clicks(engine::Button* b) {
    auto counter = std::make_shared<int>(0);
    counters_.push_back(counter);
    b->AddClickListener([counter] { ++*counter; });
    return counter.get();
  }

  std::unique_ptr<engine::Engine> eng;

 private:
  std::vector<std::shared_ptr<int>> counters_;
};

}  // namespace uitest
