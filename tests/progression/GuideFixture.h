#pragma once
// A game on a store that outlives it, started again at will, with the paths
// of the tutorial's targets and the attribution events of the run at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "club/ClubFixture.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "platform/AttributionEventHelper.h"
#include "progression/GuideComponent.h"
#include "progression/GuideManager.h"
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
};

}  // namespace guide_testing
