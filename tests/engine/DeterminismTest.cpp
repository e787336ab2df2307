/*
 * Runs a small scene of walkers twice from one seed and once from another, and compares the text
 * traces. Targets, triggers and tween sizes come from the engine's random stream and taps fall on
 * fixed frames, so any other source of variation would show as a difference. The walkers write to
 * one shared stream, which is handed to them before the first frame.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ClubEngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace {

// Walks to random points from the engine's stream, tweening its scale on every arrival.
class Wanderer : public engine::Component, public engine::PointerHandler {
 public:
  engine::NavAgent* agent = nullptr;
  engine::Animator* animator = nullptr;
  std::ostringstream* trace = nullptr;
  std::uint64_t hook = 0;
  void Awake() override {
    // Taps are applied before Start on a component's first frame.
    agent = node()->GetComponent<engine::NavAgent>();
    animator = node()->GetComponent<engine::Animator>();
  }
  void Start() override {
    // The hook holds a Ref instead of a bare pointer, so a call after the component is gone finds
    // null and does nothing.
    engine::Ref<Wanderer> self = ref<Wanderer>();
    hook = engine().navigation().AddPreUpdate([self] {
      if (Wanderer* w = self.get()) w->Check();
    });
    Pick();
  }
  void Pick() {
    auto& r = engine().Random();
    // Draws inside braces are made from left to right, x and then z. Plain function arguments
    // would leave that order to the compiler.
    agent->SetDestination({r.Range(-5.0f, 5.0f), 0, r.Range(-5.0f, 5.0f)});
    animator->SetTrigger(r.Range(0, 2) == 0 ? "run" : "anim_1.1");
  }
  void Check() {
    if (agent->remainingDistance() > 0.1f) return;
    *trace << node()->name() << " at " << engine().frameCount() << " " << animator->GetCurrentAnimatorStateInfo().name
           << "\n";
    engine().tweens().Scale(*node(), engine().Random().Range(0.5f, 1.5f), 0.3f).SetLoops(2, engine::LoopType::Yoyo);
    Pick();
  }
  void OnPointerClick(const engine::PointerEvent& e) override {
    *trace << "click " << node()->name() << " " << e.worldPosition.x << "\n";
    // The extra speed makes a tap change the rest of the walk, not just add a line.
    agent->speed += 0.5f;
  }
};

std::string RunWanderers(std::uint64_t seed) {
  engine::Engine::Options o;
  o.contentRoot = std::string(ASHGROVE_TEST_DATA) + "/../engine/content";
  o.seed = seed;
  engine::Engine eng(std::move(o));
  std::ostringstream trace;
  engine::Node* floor = eng.CreateNode("Floor");
  floor->AddComponent<engine::NavSurface>();
  engine::Node* camNode = eng.CreateNode("Camera");
  camNode->localPosition = {0, 10, 0};
  camNode->localRotation = engine::Quaternion::Euler(90, 0, 0);
  camNode->AddComponent<engine::Camera>();
  for (int i = 0; i < 6; ++i) {
    engine::Node* n = eng.CreateNode("w" + std::to_string(i));
    n->AddComponent<engine::NavAgent>()->speed = 1.5f + 0.25f * static_cast<float>(i);
    n->AddComponent<engine::Animator>()->SetController("Animator/actor");
    n->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    n->AddComponent<Wanderer>()->trace = &trace;
  }
  for (int f = 0; f < 1200; ++f) {
    // Taps fall on frames 0, 97, 194 and so on to 1164, thirteen in all; x is 540 at frame 0 and
    // 660 at frame 97.
    if (f % 97 == 0) eng.input().QueueTap({540.0f + static_cast<float>(f % 7) * 20, 960});
    eng.Frame(1.0f / 60.0f);
  }
  for (int i = 0; i < 6; ++i) {
    engine::Node* n = eng.Find("w" + std::to_string(i));
    trace << n->position().x << "," << n->position().z << " " << n->localScale.x << "\n";
  }
  return trace.str();
}

TEST(Determinism, OneSeedAndOneInputSequenceGiveOneRun) {
  const std::string first = RunWanderers(42);
  EXPECT_EQ(first, RunWanderers(42));
  EXPECT_NE(first, RunWanderers(43));
  // Equal traces would prove little if nobody arrived or was tapped.
  EXPECT_NE(first.find(" at "), std::string::npos) << "walkers arrived";
  EXPECT_NE(first.find("click "), std::string::npos) << "taps reached walkers";
}

}  // namespace
