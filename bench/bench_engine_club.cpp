// One engine frame of a busy club: 24 animated devices and 50 walking,
// animated students with running tweens and their arrival hooks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"

namespace {

// Devices and students share this one controller. Each trigger leads from any state to the state
// of the same name, so devices are started with "play" and students with "run".
const char* kController = R"({
  "type": "AnimatorController",
  "parameters": [{"name": "run", "type": "Trigger"}, {"name": "idle", "type": "Trigger"},
                 {"name": "play", "type": "Trigger"}, {"name": "playBlend", "type": "Float", "default": 1}],
  "layers": [{"name": "Base Layer", "default": "idle",
    "states": [{"name": "idle", "tag": "idle", "length": 1},
               {"name": "run", "tag": "run", "length": 0.6, "events": [{"time": 0.3, "function": "Step"}]},
               {"name": "play", "tag": "play", "length": 2}],
    "transitions": [{"from": "Any", "to": "run", "trigger": "run"}, {"from": "Any", "to": "idle", "trigger": "idle"},
                    {"from": "Any", "to": "play", "trigger": "play"}]}]})";

// Owns the engine. The agent and animator pointers are borrowed from its nodes, so they must not
// be used once `eng` is gone.
struct Club {
  std::unique_ptr<engine::Engine> eng;
  std::vector<engine::NavAgent*> agents;
  std::vector<engine::Animator*> studentAnimators;
};

// Builds the scene in a heap-held Club, so the engine keeps its address after the return and the
// arrival hooks can go on using their raw pointer to it. The seed is fixed so that runs can be
// compared.
std::unique_ptr<Club> MakeClub(int devices, int students) {
  auto club = std::make_unique<Club>();
  engine::Engine::Options o;
  o.seed = 7;
  club->eng = std::make_unique<engine::Engine>(std::move(o));
  engine::Engine& eng = *club->eng;
  auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(kController), "bench");
  engine::Node* floor = eng.CreateNode("Floor");
  floor->AddComponent<engine::NavSurface>()->areas = {{{}, {40, 0, 40}}};
  for (int i = 0; i < devices; ++i) {
    engine::Node* d = eng.CreateNode("device_" + std::to_string(i));
    engine::Node* model = eng.CreateNode("Model", d);
    auto* a = model->AddComponent<engine::Animator>();
    a->SetController(controller);
    // Set once, before the first frame; the frames run at the end of this function carry the
    // devices out of idle before timing starts.
    a->SetTrigger("play");
    eng.CreateNode("Effect", d)->AddComponent<engine::ParticleSystem>();
  }
  for (int i = 0; i < students; ++i) {
    engine::Node* s = eng.CreateNode("consumer_" + std::to_string(i));
    auto* a = s->AddComponent<engine::Animator>();
    a->SetController(controller);
    a->SetTrigger("run");
    auto* agent = s->AddComponent<engine::NavAgent>();
    agent->speed = 1.7f;
    engine::Node* label = eng.CreateNode("Label", s);
    label->AddComponent<engine::WorldText>()->text = "0/3";
    club->agents.push_back(agent);
    club->studentAnimators.push_back(a);
    // The hook captures a Ref rather than the raw agent, and its null test ends the call early if
    // the agent no longer exists.
    engine::Ref<engine::NavAgent> self = agent->ref<engine::NavAgent>();
    engine::Engine* e = &eng;
    // The arrival test every student runs before agents move; on arrival, a new walk.
    eng.navigation().AddPreUpdate([self, e] {
      engine::NavAgent* ag = self.get();
      // A student more than 0.1 from its target keeps its walk; only a nearer one draws a new
      // target, so the students keep moving however long the run lasts.
      if (!ag || ag->remainingDistance() > 0.1f) return;
      auto& r = e->Random();
      // Targets span 38 units on x and z, inside the floor's extent of 40.
      ag->SetDestination({r.Range(-19.0f, 19.0f), 0, r.Range(-19.0f, 19.0f)});
    });
    // Each student's scale tween lasts 0.01 s longer than the one before, from 0.2 s for student 0
    // to 0.69 s for student 49, so the turning points spread over many frames instead of falling
    // together.
    eng.tweens().Scale(*label, 1.2f, 0.2f + 0.01f * static_cast<float>(i)).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (int f = 0; f < 10; ++f) eng.Frame(1.0f / 60.0f);  // past Start and the first transitions
  return club;
}

// Takes the device count as the first argument and the student count as the second. At least one
// student is needed, because `agents.front()` is read after the loop.
void BM_EngineFrame_BusyClub(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  auto club = MakeClub(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) club->eng->Frame(1.0f / 60.0f);
  benchmark::DoNotOptimize(club->agents.front()->node()->position());
  state.counters["agents"] = static_cast<double>(club->eng->navigation().AgentCount());
  state.counters["tweens"] = static_cast<double>(club->eng->tweens().Count());
  // Torn down before the log comes back on, so the teardown stays as quiet as the timed frames.
  club.reset();
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_EngineFrame_BusyClub)->Args({24, 50});

}  // namespace
