// The engine's services: one of each per engine, each stepped at its own
// stage of the frame whatever the order they were made or first used in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Invoke.h"
#include "support/engine/EngineFixture.h"

namespace {

std::vector<std::string> g_order;

template <engine::FrameStage Stage>
class StageProbe : public engine::Service {
 public:
  static constexpr engine::FrameStage kStage = Stage;
  explicit StageProbe(engine::Engine& e) : Service(e) {}
  void Step(float) override { g_order.push_back(name); }
  std::string name;
};
using TweenProbe = StageProbe<engine::FrameStage::Tweens>;
using AnimatorProbe = StageProbe<engine::FrameStage::Animators>;
using NavigationProbe = StageProbe<engine::FrameStage::Navigation>;

class Recorder : public engine::Component {
 public:
  void Update() override { g_order.push_back("Update"); }
  void LateUpdate() override { g_order.push_back("LateUpdate"); }
  bool OnMessage(std::string_view method, const std::string&) override {
    g_order.push_back(std::string(method));
    return true;
  }
  void OnDestroy() override { engine::CancelInvoke(*this); }  // also while the engine goes
};

class Services : public testing_support::PlainEngineTest {
 protected:
  void SetUp() override {
    g_order.clear();
    PlainEngineTest::SetUp();
  }
};

TEST_F(Services, EachRunsAtItsStageBetweenUpdateAndLateUpdateWhateverTheOrderMade) {
  // Made last stage first, and the navigation hook added before any of them.
  eng().AddStage(engine::FrameStage::NavigationPreUpdate, [](float) { g_order.push_back("nav pre-update"); });
  eng().AddService<NavigationProbe>().name = "navigation";
  eng().AddService<AnimatorProbe>().name = "animators";
  eng().Get<TweenProbe>().name = "tweens";
  Recorder* r = eng().CreateNode("recorder")->AddComponent<Recorder>();
  engine::Invocations::Of(eng()).Invoke(*r, "invocation", 0);
  eng().Frame(0.1f);
  EXPECT_EQ(g_order, (std::vector<std::string>{"Update", "invocation", "tweens", "animators", "nav pre-update",
                                               "navigation", "LateUpdate"}));
}

TEST_F(Services, OneOfEachPerEngineMadeWithIt) {
  engine::Invocations& invocations = eng().Get<engine::Invocations>();
  EXPECT_EQ(&invocations, &engine::Invocations::Of(eng()));
  EXPECT_EQ(&eng().Get<engine::Audio>(), &engine::Audio::Of(eng()));
  EXPECT_EQ(&eng().AddService<engine::Audio>(), &engine::Audio::Of(eng()));  // never a second one
  TweenProbe& tweens = eng().Get<TweenProbe>();
  EXPECT_EQ(&eng().Get<TweenProbe>(), &tweens);

  MakeEngine();  // a new engine has its own
  EXPECT_EQ(eng().Get<engine::Invocations>().Count(), 0u);
}

// What an invocation sees of audio must not depend on which was used first.
class Watcher : public engine::Component {
 public:
  bool OnMessage(std::string_view, const std::string&) override {
    seen.push_back(engine::Audio::Of(engine()).SourceCount());
    return true;
  }
  std::vector<std::size_t> seen;
};

TEST_F(Services, InvocationsRunBeforeAudioForgetsSourcesWhicheverWasUsedFirst) {
  for (bool invokeFirst : {true, false}) {
    MakeEngine();
    Watcher* w = eng().CreateNode("watcher")->AddComponent<Watcher>();
    engine::Node* speaker = eng().CreateNode("speaker");
    if (invokeFirst) engine::InvokeRepeating(*w, "look", 0, 0);
    engine::Audio::Of(eng()).AddSource(speaker);
    if (!invokeFirst) engine::InvokeRepeating(*w, "look", 0, 0);
    eng().Destroy(speaker);
    eng().Frame(0.1f);  // the speaker goes at the end of this frame
    eng().Frame(0.1f);  // its source is forgotten after this frame's invocations
    eng().Frame(0.1f);
    EXPECT_EQ(w->seen, (std::vector<std::size_t>{1, 1, 0})) << "invocations first: " << invokeFirst;
  }
}

TEST_F(Services, ComponentsGoingWithTheEngineStillReachItsServices) {
  Recorder* r = eng().CreateNode("recorder")->AddComponent<Recorder>();
  engine::InvokeRepeating(*r, "tick", 1, 1);
  engine_.reset();  // OnDestroy cancels through the engine's invocations
  SUCCEED();
}

}  // namespace
