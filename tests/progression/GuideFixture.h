#pragma once
// A game on a store that outlives it, started again at will, with the
// tutorial's target elements in place: a target the screens do not have yet
// is made here as a plain button that does what the real one does for the
// tutorial (the level-up button opens the level-up window, the speed-up ad
// button the ad confirmation window, its watch button closes that window).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "club/ClubFixture.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "platform/AttributionEventHelper.h"
#include "progression/GuideComponent.h"
#include "progression/GuideManager.h"
#include "ui/Button_Zu.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace guide_testing {

inline const std::string kEquip = "Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/EquipLevelUp/Btn";
inline const std::string kLevelUp = "Down/_UIGame/_Tsfm_Top/Container/Right/_Btn_LevelUp";
inline const std::string kCollect = "Centre/_UILevelUpPopWindow/_Tsfm_Window/_Btn_CommonGetCoin";
inline const std::string kSpeedUp = "Down/_UIGame/_Tsfm_Top/_Tsfm_TopRightADs/AdsItem_SpeedUp";
inline const std::string kWatch = "Centre/_UIAdsTips/_Tsfm_Window/_Btn_BtnWatch";
inline const std::string kOverlay = "Guide/_UIGuide/_Btn_OnClick";

class GuideTest : public club_testing::ClubTest {
 protected:
  void SetUp() override {
    ClubTest::SetUp();
    Play();
  }
  // A new run on the same store up to its first playable frame.
  void Replay() {
    Restart();
    Play();
  }
  void Play() {
    attribution.clear();
    AttributionEventHelper::SetObserver(
        [this](const std::string& name, const AttributionEventHelper::Params&) { attribution.push_back(name); });
    MakeMissingTargets();
    RunFrames(1);
    RunFrames(130);  // the start curtain covers the screen for two seconds
  }

  // A new run with the tutorial behind the player, so no overlay covers the windows.
  void FinishTutorial() {
    Store("IsCompleteAllGuide", "True");
    Replay();
  }
  GuideManager* guide() { return GuideManager::inst(); }
  UIManager* ui() { return UIManager::inst(); }
  engine::Node* At(const std::string& path) {
    engine::Node* canvas = ui()->GetTransform();
    return canvas ? canvas->Find(path) : nullptr;
  }
  engine::TapResult Tap(const std::string& path) {
    engine::TapResult r = eng().ui().TapNode(At(path));
    RunFrames(15);  // windows finish their 0.2 s pop-up or shrink
    return r;
  }
  // A tap at a corner of the screen, where no target lies.
  engine::TapResult TapElsewhere() {
    engine::TapResult r = eng().ui().TapAt({20, 20});
    RunFrames(15);
    return r;
  }
  bool GuideShown() {
    UIBase* w = ui()->GetUIBase(UIType::UIGuide);
    return w && w->IsShown() && !w->IsClosing();
  }
  // The sort order the target's own canvas draws at, or -1 when it does not sort on its own.
  int RaisedOrder(const std::string& path) {
    engine::Node* n = At(path);
    auto* c = n ? n->GetComponent<engine::Canvas>() : nullptr;
    return c && c->overrideSorting ? c->sortingOrder : -1;
  }
  int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
  }
  // Gives the current chapter the experience its next level needs.
  void FillExp() {
    ChapterControl* c = cm()->GetCurChapterControl();
    c->AddExp(c->GetNextUpgradeNeedValue());
  }

  std::vector<std::string> attribution;

 private:
  void MakeMissingTargets() {
    engine::Node* canvas = ui()->GetTransform();
    ASSERT_NE(canvas, nullptr);
    struct Fake {
      const std::string* path;
      float x, y;
      std::function<void()> click;
    };
    const std::vector<Fake> fakes = {
        {&kEquip, -250, -550, nullptr},
        {&kLevelUp, 250, 550, [] { UIManager::inst()->OnOpen(UIType::UILevelUpPopWindow, UILayer::Centre); }},
        {&kSpeedUp, 250, 350, [] { UIManager::inst()->OnOpen(UIType::UIAdsTips, UILayer::Centre); }},
        {&kWatch, 0, -250, [] { UIManager::inst()->OnClose(UIType::UIAdsTips); }},
    };
    for (const Fake& f : fakes) {
      if (canvas->Find(*f.path)) continue;
      engine::Node* parent = canvas;
      std::string rest = *f.path;
      while (true) {
        const auto slash = rest.find('/');
        const std::string name = rest.substr(0, slash);
        engine::Node* next = parent->Find(name);
        if (!next) {
          next = eng().CreateNode(name, parent);
          if (slash == std::string::npos) {
            auto* r = next->AddComponent<engine::UiRect>();
            r->size = {140, 140};
            r->anchoredPosition = {f.x, f.y};
            next->AddComponent<engine::Image>();
            auto* b = next->AddComponent<Button_Zu>();
            if (f.click) b->AddClickListener(f.click);
          }
        }
        parent = next;
        if (slash == std::string::npos) break;
        rest = rest.substr(slash + 1);
      }
    }
  }
};

}  // namespace guide_testing
