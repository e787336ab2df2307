/*
 * Builds small scenes from bare nodes and prefabs, attaches club helper components to them and
 * checks what they do as frames run. Component fields are filled in before the frames that use
 * them. Input is queued on the engine or on a component's gui, and results are read after
 * RunFrames has let it through. The car case measures time in fixed-length frames, so its
 * positions can be worked out from the path's duration.
 */
#include <gtest/gtest.h>

#include "club/CarAutomaticMove.h"
#include "club/ChapterManager.h"
#include "club/SceneDecorations.h"
#include "club/TestTools.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "foundation/LoadAssetManager.h"
#include "ClubFixture.h"

using namespace club_testing;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Decorations : public ClubTest {
 protected:
  void Seconds(float s) {
    // Adding 0.5 before the cast rounds to the nearest frame, since a quotient just under a whole
    // number would otherwise lose one: 0.5 s gives 30 frames.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) RunFrames(1, kDt);
  }
};

TEST_F(Decorations, OneCarOnOnePathDrivesItAgainAndAgainAndResetsWhenHidden) {
  RunFrames(1);
  engine::Node* root = eng().CreateNode("street");
  engine::Node* a = eng().CreateNode("a", root);
  engine::Node* b = eng().CreateNode("b", root);
  engine::Node* carNode = eng().CreateNode("car", root);
  a->SetPosition({0, 0, 0});
  b->SetPosition({10, 0, 0});
  // Hidden while the path and car are filled in, so the component first becomes active with both
  // already set.
  root->SetActive(false);
  auto* drive = root->AddComponent<CarAutomaticMove>();
  drive->carMovePaths.resize(1);
  drive->carMovePaths[0].duration = 1;
  drive->carMovePaths[0].startPoint.Set(a);
  drive->carMovePaths[0].endPoint.Set(b);
  drive->carList.resize(1);
  drive->carList[0].carObj.Set(carNode);
  root->SetActive(true);
  RunFrames(1, kDt);
  Seconds(0.5f);
  // Half of a one-second path from 0 to 10 puts the car near 5; the wide bounds leave room for
  // frame steps.
  const float mid = carNode->position().x;
  EXPECT_GT(mid, 3.0f);
  EXPECT_LT(mid, 7.0f);
  Seconds(0.6f);
  EXPECT_LT(carNode->position().x, 3.0f);  // back at the start, driving again
  // Hidden mid-drive: back at the start; shown again: a new drive at once.
  Seconds(0.3f);
  root->SetActive(false);
  // No frame runs between hiding and this check, so the reset has to happen inside SetActive
  // itself.
  EXPECT_EQ(carNode->position(), (engine::Vector3{0, 0, 0}));
  root->SetActive(true);
  Seconds(0.5f);
  EXPECT_GT(carNode->position().x, 3.0f);
}

TEST_F(Decorations, TheAnimatorWrapperAnswersFalseWithoutAnAnimatorAndRelaysEvents) {
  engine::Node* n = eng().CreateNode("box");
  auto* wrap = n->AddComponent<Animator_Zu>();
  EXPECT_FALSE(wrap->SetTrigger("het"));
  int completed = 0;
  wrap->onComplete = runtime::Handler::Lambda([&completed](const runtime::Box&) { ++completed; });
  EXPECT_TRUE(wrap->OnMessage("CallBack_OnComplete_Zu", ""));
  EXPECT_EQ(completed, 1);
  n->AddComponent<engine::Animator>();
  // The Animator arrived after the wrapper, so with the field cleared SetTrigger has to find it by
  // itself.
  wrap->animator = nullptr;
  EXPECT_TRUE(wrap->SetTrigger("het"));
}

TEST_F(Decorations, TheTestPlayButtonDrivesTheStudentAndTheDeviceModel) {
  RunFrames(1);
  auto make = [this](const std::string& name) {
    auto src = LoadAssetManager::inst().LoadPrefab(name, LoadAssetManager::TemplateListType::Game);
    engine::Node* n = eng().Instantiate(*src, nullptr);
    n->AddComponent<TestAnimator>();
    return n;
  };
  engine::Node* actor = make("actor_1");
  engine::Node* device = make("device_1.1a");
  engine::Node* panel = eng().CreateNode("panel");
  auto* tool = panel->AddComponent<TestAnimatotManager>();
  tool->animationNameType = TestAnimatotManager::AnimationNameType::anim_1w3;
  tool->animationBlendType = TestAnimatotManager::AnimationBlendType::anim_2;
  tool->actorAnim.Set(actor);
  tool->deviceAnim.Set(device);
  RunFrames(1);
  // Asserted because the next line indexes the first item.
  ASSERT_EQ(tool->gui.items().size(), 1u);
  EXPECT_EQ(tool->gui.items()[0].text, "play");
  tool->gui.QueuePress("play");
  RunFrames(2);
  // The w in the enum name becomes a dot in the state tag, so anim_1w3 is looked for as anim_1.3.
  EXPECT_TRUE(actor->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsTag("anim_1.3"));
  EXPECT_FLOAT_EQ(actor->GetComponent<engine::Animator>()->GetFloat("playBlend"), 2.0f);
  auto* deviceAnimator = device->GetComponentInChildren<engine::Animator>(true);
  EXPECT_TRUE(deviceAnimator->GetCurrentAnimatorStateInfo(0).IsTag("play"));
  EXPECT_EQ(TestAnimatotManager::TriggerName(TestAnimatotManager::AnimationNameType::anim_2w3), "anim_2.3");
}

TEST_F(Decorations, TheTestCameraKeepsPitchAndPinchInRangeAndReadsThePoseAfterLifting) {
  RunFrames(1);
  engine::Node* target = eng().CreateNode("target");
  engine::Node* camNode = eng().CreateNode("testCamera");
  camNode->SetPosition({0, 5, -10});
  auto* tool = camNode->AddComponent<TestCamera>();
  tool->target.Set(target);
  RunFrames(1);
  engine::Vector2 p{375, 667};
  eng().input().QueueTouch(0, engine::TouchPhase::Began, p);
  RunFrames(1);
  // Thirty moves of 50 add up to 1500, a drag long enough to push the pitch towards a limit.
  for (int i = 0; i < 30; ++i) {
    p.y -= 50;
    eng().input().QueueTouch(0, engine::TouchPhase::Moved, p);
    RunFrames(1);
  }
  EXPECT_LE(tool->targetAngles.x, 90.0f);
  EXPECT_GE(tool->targetAngles.x, 0.0f);
  eng().input().QueueTouch(0, engine::TouchPhase::Ended, p);
  RunFrames(2);
  EXPECT_TRUE(tool->getCurrentDA);
  // Read-outs are drawn every frame, one line every 20 units from 120.
  ASSERT_EQ(tool->gui.items().size(), 9u);
  EXPECT_EQ(tool->gui.items()[0].rect.y, 120.0f);
  // The ninth line has index 8: 120 + 8 x 20 = 280.
  EXPECT_EQ(tool->gui.items()[8].rect.y, 280.0f);
  EXPECT_EQ(tool->gui.items()[0].text.rfind("targetAngles: ", 0), 0u);
}

}  // namespace
