#pragma once
// A game that has started to play: the canvases built, the task window, the
// curtain and the main game screen opened (stand-ins for windows not built yet).
#include <gtest/gtest.h>

#include <string>

#include <functional>

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "support/GameFixture.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace uitest {

class WindowTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    pastTutorial = true;
    if (beforeBoot) beforeBoot();
    Boot();
    RunFrames(1);
  }
  // Set before SetUp: what the store holds when the game starts (a later run's store).
  std::function<void()> beforeBoot;
  UIManager* ui() { return UIManager::inst(); }
  engine::Ui& toolkit() { return eng().ui(); }
  // A node by its path below the current canvas ("System/_UIExitPopWindow/_Tsfm_Window").
  engine::Node* At(const std::string& path) {
    engine::Node* canvas = ui()->GetTransform();
    return canvas ? canvas->Find(path) : nullptr;
  }
  const std::vector<UIType>& Queue() { return ui()->GetUITypeQueue(); }
  bool Listed(UIType t) { return std::find(Queue().begin(), Queue().end(), t) != Queue().end(); }
  // Lets the curtain of the start of play run out.
  void SettleStart() { RunFrames(130); }
  bool Logged(engine::LogLevel level, const std::string& text) { return engine::Log::HasContaining(level, text); }
};

}  // namespace uitest
