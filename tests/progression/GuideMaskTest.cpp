/*
 * Exercises a full-screen tutorial mask that leaves a hole over one target node. The fixture
 * stretches the mask over the guide layer and aims it at the equipment button; the tests then
 * check which taps get through the hole and how its corners follow the target as frames run.
 */
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "engine/ui/UiRect.h"
#include "progression/GuideMask.h"

using namespace guide_testing;

namespace {

class Mask : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    FinishTutorial();
    engine::Node* node = eng().CreateNode("Mask", At("Guide"));
    auto* r = node->AddComponent<engine::UiRect>();
    // Opposite corner anchors with zero size stretch the mask over its whole parent.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->size = {0, 0};
    mask = node->AddComponent<GuideMask>();
    mask->TargetItem.Set(At(kEquip));
  }
  GuideMask* mask = nullptr;
};

TEST_F(Mask, ATapOverTheHolePassesOnlyWhileTheMaskLetsItAndTheTargetIsShown) {
  EXPECT_FALSE(eng().ui().TapNode(At(kEquip)).reached());  // no hole for taps yet
  mask->IsRaycast = true;
  EXPECT_TRUE(eng().ui().TapNode(At(kEquip)).reached());
  EXPECT_FALSE(eng().ui().TapNode(At("Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/PriceLevelUp/Btn")).reached());
  // With its target hidden the mask has no hole, although IsRaycast is still true.
  At(kEquip)->SetActive(false);
  EXPECT_FALSE(eng().ui().HitNode(At("Down/_UIGame/_Tsfm_Down/_Tsfm_DownBtns/PriceLevelUp/Btn")).reached());
}

TEST_F(Mask, TheHoleFollowsTheTargetAndClosesWhenTheTargetGoes) {
  RunFrames(1);
  const engine::ScreenRect self = eng().ui().RectOf(mask->node());
  const engine::ScreenRect target = eng().ui().RectOf(At(kEquip));
  // Hole corners are measured from the mask's centre: a target starting at x 100 under a centre at
  // 540 gives -440.
  EXPECT_FLOAT_EQ(mask->targetMin.x, target.x - self.Center().x);
  EXPECT_FLOAT_EQ(mask->targetMax.y, target.y + target.height - self.Center().y);
  const auto v = mask->Vertices();
  EXPECT_FLOAT_EQ(v[0].x, -self.width / 2);
  EXPECT_FLOAT_EQ(v[7].x, mask->targetMax.x);
  const int version = mask->meshVersion();
  RunFrames(1);
  EXPECT_EQ(mask->meshVersion(), version);  // nothing moved: no new mesh
  At(kEquip)->SetActive(false);
  RunFrames(1);
  EXPECT_EQ(mask->targetMin, (engine::Vector2{0, 0}));
  EXPECT_EQ(mask->targetMax, (engine::Vector2{0, 0}));
  // Closing the hole changes the shape, so a new mesh is due.
  EXPECT_GT(mask->meshVersion(), version);
}

}  // namespace
