#pragma once
// A started game whose start curtain has run out, with the main screen and
// its parts at hand.
#include <gtest/gtest.h>

#include <string>

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "support/GameFixture.h"
#include "ui/UIGame.h"
#include "ui/UIManager.h"

namespace screens {

class ScreenTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot();
    RunFrames(131);
  }
  UIManager* ui() { return UIManager::inst(); }
  UIGame* game() { return dynamic_cast<UIGame*>(ui()->GetUIBase(UIType::UIGame)); }
  ChapterControl* chapter() { return ChapterManager::inst()->GetCurChapterControl(); }
  engine::Node* At(const std::string& path) {
    engine::Node* canvas = ui()->GetTransform();
    return canvas ? canvas->Find(path) : nullptr;
  }
  // A tap where a finger would touch the node; false when something else took it.
  bool Tap(const std::string& path) {
    engine::Node* n = At(path);
    if (!n) return false;
    auto r = eng().ui().TapNode(n);
    return r.reached();
  }
  static std::string Shown(engine::Text* t) { return t ? t->DrawnText() : "<none>"; }
  bool Listed(UIType t) {
    auto& q = ui()->GetUITypeQueue();
    return std::find(q.begin(), q.end(), t) != q.end();
  }
};

}  // namespace screens
