/*
 * Steps tweens by whole frames and checks the values they write, when they complete and how they
 * are ended early. A tween is started through the engine's Tweens object, advances only as frames
 * run, and hands its value to a setter or a node's transform; chained calls set its loops, curve,
 * clock and callbacks. Many lambdas capture test locals by reference, so the frames must run while
 * those locals are still in scope. Expected numbers follow from frames times step over duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ClubEngineFixture.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

class Tweens : public engine_test::EngineOnly {
 protected:
  engine::Tweens& tw() { return eng->tweens(); }
};

TEST_F(Tweens, AFloatTweenEndsOnTheFrameItsDurationIsReached) {
  // 0.2 s at 60 frames per second is exactly 12 frames, whatever the rounding of 1/60.
  std::vector<float> values;
  int completed = 0;
  int completedOnFrame = -1;
  tw().Float(0, 1, 0.2f, [&](float v) { values.push_back(v); }).OnComplete([&] {
    ++completed;
    completedOnFrame = static_cast<int>(eng->frameCount());
  });
  Frames(11);
  EXPECT_EQ(completed, 0);
  EXPECT_NEAR(values.back(), 11.0f / 12.0f, 1e-5f);
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(completedOnFrame, 12);
  EXPECT_EQ(values.back(), 1.0f) << "the last step writes the end value exactly";
  // One setter call per frame and none at the start: 12 frames give 12 values, the first already
  // 1/12.
  EXPECT_EQ(values.size(), 12u);
  Frames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(values.size(), 12u);
  EXPECT_EQ(tw().Count(), 0u);
}

TEST_F(Tweens, LoopsAndYoyoCountWholePlays) {
  struct Case {
    const char* what;
    int loops;
    LoopType type;
    float endValue;
    int frames;  // of 0.1 s for loops of 0.5 s
  };
  // With Yoyo an even number of plays ends back at the start value 0 and an odd number at 10;
  // Restart ends at 10 whatever the count.
  const Case cases[] = {
      {"one play", 1, LoopType::Restart, 10, 5},
      {"three restarts", 3, LoopType::Restart, 10, 15},
      {"yoyo out and back", 2, LoopType::Yoyo, 0, 10},
      {"yoyo out, back, out", 3, LoopType::Yoyo, 10, 15},
  };
  for (const auto& c : cases) {
    Make(1);
    float value = -1;
    int steps = 0;
    bool done = false;
    tw().Float(0, 10, 0.5f, [&](float v) { value = v; })
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { done = true; });
    // Stops one frame short of the end. Three loops of 0.5 s take 15 frames of 0.1 s, so after 14
    // the tween must still be running.
    Frames(c.frames - 1, 0.1f);
    EXPECT_FALSE(done) << c.what;
    Frames(1, 0.1f);
    EXPECT_TRUE(done) << c.what;
    EXPECT_EQ(value, c.endValue) << c.what;
    // The last play reports completion instead of a step: three loops step at 0.5 s and 1.0 s and
    // complete at 1.5 s, giving 2 steps.
    EXPECT_EQ(steps, c.loops - 1) << c.what;
  }
}

TEST_F(Tweens, YoyoComesBackAlongTheSameCurve) {
  float value = 0;
  tw().Float(0, 10, 1.0f, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InQuad);
  Frames(5, 0.1f);
  EXPECT_NEAR(value, 2.5f, 1e-4f);  // InQuad at half way
  Frames(10, 0.1f);                 // 1.5 s: half way back
  // The way back replays the curve in reverse, so half way is again 0.5 squared times 10. Easing
  // the return as a fresh tween from 10 to 0 would give 7.5 here.
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  Frames(100, 0.1f);
  EXPECT_EQ(tw().Count(), 1u) << "loops forever";
}

TEST_F(Tweens, KillPauseAndTargetsEndTweensWithoutACompletionUnlessAsked) {
  engine::Node* n = eng->CreateNode("Effect");
  int completions = 0;
  n->localScale = {0.5f, 0.5f, 0.5f};
  Tween grow = tw().Scale(*n, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  Frames(5, 0.1f);
  // The tween starts from the scale the node had, 0.5, so half way to 1 is 0.75.
  EXPECT_NEAR(n->localScale.x, 0.75f, 1e-5f);
  grow.Kill();
  EXPECT_FALSE(grow.IsActive());
  grow.Kill(true);  // harmless on a dead tween
  Frames(5, 0.1f);
  // Kill without an argument leaves the value where it was and runs no completion, and the later
  // Kill(true) cannot bring one about.
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(n->localScale.x, 0.75f, 1e-5f);

  n->localScale = {0, 0, 0};
  Tween t = tw().Scale(*n, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  Frames(3, 0.1f);
  t.Pause();
  // Paused frames do not count towards the duration: 3 frames before the pause and 2 after it give
  // 0.5, though 15 have passed.
  Frames(10, 0.1f);
  EXPECT_NEAR(n->localScale.y, 0.3f, 1e-5f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Frames(2, 0.1f);
  EXPECT_NEAR(n->localScale.z, 0.5f, 1e-5f);
  // Kill(true) on a live tween jumps to the end value and runs the completion at once, with no
  // frame in between.
  t.Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(n->localScale, (engine::Vector3{1, 1, 1}));

  // A tween on a node that goes away dies silently.
  Tween m = tw().Move(*n, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  eng->Destroy(n);
  Frames(20, 0.1f);
  EXPECT_FALSE(m.IsActive());
  // The 1 is left from the tween t above; the destroyed node's tween adds nothing.
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, KillByTargetAndKillFromTheOwnCompletion) {
  engine::Node* n = eng->CreateNode("Car");
  tw().Move(*n, {10, 0, 0}, 1.0f);
  tw().Rotate(*n, {0, 90, 0}, 1.0f);
  // Kill by node ends tweens of different kinds together and returns how many it ended.
  EXPECT_EQ(tw().Kill(*n), 2);
  EXPECT_EQ(tw().Count(), 0u);

  // A completion that starts the next tween, as chained bubbles do; it takes its first step next frame.
  std::vector<std::string> order;
  Tween second;
  tw().Float(0, 1, 0.1f, [](float) {}).OnComplete([&] {
    order.push_back("first done at " + std::to_string(eng->frameCount()));
    // The new tween is added while the engine is still handling the first one's completion, so the
    // tween list must bear growing at that point.
    second = tw().Float(0, 1, 0.1f, [](float) {}).OnComplete([&] {
      order.push_back("second done at " + std::to_string(eng->frameCount()));
    });
  });
  Frames(3, 0.1f);
  // Each tween lasts one 0.1 s frame. Had the second stepped in the frame that created it, it
  // would read "second done at 1".
  EXPECT_EQ(order, (std::vector<std::string>{"first done at 1", "second done at 2"}));
}

TEST_F(Tweens, MoveRotateAndScaleReachTheirEnds) {
  engine::Node* parent = eng->CreateNode("Rig");
  parent->localPosition = {1, 0, 1};
  engine::Node* n = eng->CreateNode("Car", parent);
  tw().Move(*n, {5, 0, 5}, 0.5f).SetEase(Ease::OutQuad);
  tw().Rotate(*n, {0, -45, 0}, 0.5f);
  tw().Scale(*n, engine::Vector3{2, 3, 4}, 0.5f);
  Frames(30);
  EXPECT_NEAR(n->position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(n->position().z, 5.0f, 1e-5f);
  // Move aims at a world position. The parent stands at (1, 0, 1), so reaching (5, 0, 5) leaves
  // the local position at (4, 0, 4).
  EXPECT_EQ(n->localPosition, (engine::Vector3{4, 0, 4}));
  EXPECT_EQ(n->rotation(), engine::Quaternion::Euler(0, -45, 0));
  EXPECT_EQ(n->localScale, (engine::Vector3{2, 3, 4}));
}

TEST_F(Tweens, EngineTimeTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
  float scaled = 0, unscaled = 0;
  tw().Float(0, 1, 1.0f, [&](float v) { scaled = v; });
  tw().Float(0, 1, 1.0f, [&](float v) { unscaled = v; }).SetUnscaledTime();
  // The scale is changed after both tweens were started and still applies: 0.5 s of frames moves
  // the scaled one by only 0.25.
  tw().timeScale = 0.5f;
  Frames(5, 0.1f);
  EXPECT_NEAR(scaled, 0.25f, 1e-5f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
  tw().timeScale = 0;
  Frames(5, 0.1f);
  EXPECT_NEAR(scaled, 0.25f, 1e-5f);
  // With the scale at 0 the unscaled tween still gets its second half second and finishes.
  EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(Tweens, AThrowingSetterIsLoggedAndTheTweenGoesOn) {
  int calls = 0;
  tw().Float(0, 1, 0.3f, [&](float) {
    ++calls;
    throw std::runtime_error("setter");
  });
  Frames(5, 0.1f);
  // 0.3 s at 0.1 s a frame is three steps. The throw neither stops the tween early nor keeps it
  // alive, as the last two frames add no call.
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(engine::Log::HasContaining(engine::LogLevel::Error, "tween: setter"));
}

}  // namespace
