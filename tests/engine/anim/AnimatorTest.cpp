/*
 * Drives an animator's state machine through whole engine frames and checks when triggers are
 * consumed, states change and events fire. The fixture gives one node an animator with a loaded
 * controller; tests set parameters, step frames and read back the state's name. A driver component
 * on the same node writes to a global log from Update, LateUpdate and messages, so the order of
 * steps inside a frame can be compared as a list of strings. Set-up empties that log, since it
 * would otherwise carry lines over from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ClubEngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Animators.h"

namespace {

using engine::Animator;

std::vector<std::string> g_seen;

// Sets a trigger in Update and records what the animator shows at each step of the frame.
class Driver : public engine::Component {
 public:
  // Must be set before the first frame runs, because LateUpdate uses it without a null check.
  Animator* animator = nullptr;
  std::string trigger;
  void Update() override {
    // An empty trigger means nothing to set and nothing to log. Clearing it after use makes it a
    // one-shot, so later frames add only their "late:" line.
    if (!trigger.empty()) {
      animator->SetTrigger(trigger);
      trigger.clear();
      g_seen.push_back("update:" + animator->GetCurrentAnimatorStateInfo().name +
                       (animator->IsTriggerSet("run") ? "+run" : ""));
    }
  }
  void LateUpdate() override {
    g_seen.push_back("late:" + animator->GetCurrentAnimatorStateInfo().name +
                     (animator->IsTriggerSet("run") ? "+run" : ""));
  }
  // Receives animation events as messages: the event's function is the method and its text is the
  // argument, which gives "event:Step(foot)" for the step in the run state.
  bool OnMessage(std::string_view method, const std::string& arg) override {
    g_seen.push_back("event:" + std::string(method) + "(" + arg + ")");
    return true;
  }
};

class Animators : public engine_test::EngineOnly {
 protected:
  void SetUp() override {
    EngineOnly::SetUp();
    g_seen.clear();
    node = eng->CreateNode("Actor");
    animator = node->AddComponent<Animator>();
    // A fatal failure in set-up keeps gtest from running the test body, so the tests can rely on a
    // loaded controller.
    ASSERT_TRUE(animator->SetController("Animator/actor"));
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
  engine::Node* node = nullptr;
  Animator* animator = nullptr;
};

TEST_F(Animators, TriggersAreConsumedAtTheAnimatorStageOfTheFrame) {
  auto* d = node->AddComponent<Driver>();
  d->animator = animator;
  d->trigger = "run";
  Frames(1);
  // Set in Update, still pending there; consumed before LateUpdate.
  EXPECT_EQ(g_seen, (std::vector<std::string>{"update:idle+run", "late:run"}));
  EXPECT_FALSE(animator->IsTriggerSet("run"));
}

TEST_F(Animators, TransitionsFollowTriggersAndTagsNameTheState) {
  EXPECT_EQ(State(), "idle");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("idle"));
  animator->SetTrigger("anim_1.1");
  EXPECT_EQ(State(), "idle") << "nothing changes before the animator stage";
  Frames(1);
  EXPECT_EQ(State(), "exercise");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("anim_1.1"));
  // The hash covers the layer name, a dot and the state name, so hashing "exercise" alone would
  // not be the same input.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().fullPathHash, engine::AnimatorNameHash("Base Layer.exercise"));

  // One transition per frame: the second trigger waits for the next frame.
  animator->SetTrigger("run");
  // Both triggers are set before the same stage. The first frame uses up only "run", and "idle"
  // stays set until a transition out of the new state takes it.
  animator->SetTrigger("idle");
  Frames(1);
  EXPECT_EQ(State(), "run");
  EXPECT_TRUE(animator->IsTriggerSet("idle"));
  Frames(1);
  EXPECT_EQ(State(), "idle");
  EXPECT_FALSE(animator->IsTriggerSet("idle"));
}

// Frames with nothing set pass the transitions by; a trigger set later still fires at once.
TEST_F(Animators, ATriggerSetAfterLongIdleFramesStillFiresAtTheNextStage) {
  // Thirty default frames are half a second, far below the three seconds after which idle would
  // leave by itself.
  Frames(30);
  EXPECT_EQ(State(), "idle");
  animator->SetTrigger("run");
  Frames(1);
  EXPECT_EQ(State(), "run");
  Frames(30);
  EXPECT_EQ(State(), "run");
  animator->SetTrigger("idle");
  Frames(1);
  EXPECT_EQ(State(), "idle");
}

TEST_F(Animators, ExitTimeTransitionsAndSpeedFollowEngineTime) {
  // idle -> hit after three loops of idle (3 s at speed 1); speed 2 halves that.
  animator->speed = 2;
  // At 1/60 s a frame and speed 2, 89 frames give about 2.97 s of idle time and the 90th gives 3.
  // The frame that reaches the exit time still ends in idle; the one after it moves on.
  Frames(89);
  EXPECT_EQ(State(), "idle");
  Frames(1);  // 1.5 s x 2 = 3 idle lengths, taken at the next animator stage
  EXPECT_EQ(State(), "idle");
  Frames(1);
  EXPECT_EQ(State(), "hit");
}

TEST_F(Animators, AnimationEventsCallTheListenersAndTheNodesComponents) {
  auto* d = node->AddComponent<Driver>();
  d->animator = animator;
  std::vector<std::string> heard;
  animator->AddEventListener([&](const engine::AnimationEvent& e) { heard.push_back(e.state + ":" + e.function); });
  animator->SetTrigger("run");
  // run: 0.5 s long, event at 0.25 s, looping: at 0.25, 0.75, 1.25 ...
  Frames(1, 0.1f);  // enters run, time 0.1
  // Time is now 0.2, still short of the event at 0.25. The frame that entered run already counted
  // towards it.
  Frames(1, 0.1f);
  EXPECT_TRUE(heard.empty());
  Frames(1, 0.1f);  // 0.3: first event
  EXPECT_EQ(heard, (std::vector<std::string>{"run:Step"}));
  EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), "event:Step(foot)"), g_seen.end());
  Frames(5, 0.1f);  // 0.8: second loop's event
  EXPECT_EQ(heard.size(), 2u);
  // One long frame passes several loops' events in order.
  Frames(1, 1.0f);  // 1.8: events at 1.25 and 1.75
  // The single step from 0.8 to 1.8 adds two events to the two already heard. Firing at most one
  // event a frame would give three.
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(Animators, ANonLoopingStateFiresItsEventsOnceThenLeavesByExitTime) {
  std::vector<std::string> heard;
  animator->AddEventListener([&](const engine::AnimationEvent& e) { heard.push_back(e.function); });
  ASSERT_TRUE(animator->Play("hit"));
  Frames(3, 0.5f);  // 0.5, 1.0 fire; at 1.5 the exit time (1) has passed
  Frames(1, 0.5f);
  // Comparing the whole list shows that both events came in order and that neither was repeated in
  // the four half-second frames.
  EXPECT_EQ(heard, (std::vector<std::string>{"OnUpdate", "OnComplete"}));
  EXPECT_EQ(State(), "idle");
}

TEST_F(Animators, DisabledAnimatorsHoldTheirTriggersAndStartOverWhenEnabled) {
  animator->SetTrigger("run");
  // The animator stage passes over a disabled animator, so the trigger set just before is still
  // pending after three frames.
  animator->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(State(), "idle");
  EXPECT_TRUE(animator->IsTriggerSet("run"));
  animator->SetFloat("playBlend", 3);
  // Enabling resets the parameters, so the pending trigger is dropped rather than fired, and the 3
  // written while disabled gives way to the default of 1. Values meant to last must be written
  // afterwards, as the 2 below is.
  animator->SetEnabled(true);
  EXPECT_FALSE(animator->IsTriggerSet("run")) << "re-enabled: back to the controller's defaults";
  EXPECT_EQ(animator->GetFloat("playBlend"), 1.0f);
  animator->SetFloat("playBlend", 2);
  EXPECT_EQ(animator->GetFloat("playBlend"), 2.0f);
}

TEST_F(Animators, MissingControllersAndParametersAreLoggedNotFatal) {
  // A failed load leaves the animator without a state, so its name reads as empty and setting a
  // trigger is harmless. A later successful load makes it usable again.
  EXPECT_FALSE(animator->SetController("Animator/none"));
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Error, "Animator controller not found: Animator/none"));
  animator->SetTrigger("run");
  EXPECT_EQ(State(), "");
  EXPECT_FALSE(animator->SetController("Animator/broken"));
  EXPECT_TRUE(engine::Log::HasContaining(engine::LogLevel::Error, "Animator/broken is malformed"));
  ASSERT_TRUE(animator->SetController("Animator/actor"));
  animator->SetTrigger("jump");
  EXPECT_TRUE(engine::Log::Has(engine::LogLevel::Warning, "Parameter 'jump' does not exist: Actor"));
  Frames(1);
  EXPECT_EQ(State(), "idle");
}

TEST_F(Animators, ControllersAreLoadedOnceAndNamedInContent) {
  const nlohmann::json tree = {{"name", "Device"},
                               {"components", {{{"type", "Animator"}, {"fields", {{"controller", "Animator/actor"}, {"speed", 1.5}}}}}}};
  auto tmpl = eng->BuildTemplate(tree);
  ASSERT_TRUE(tmpl);
  engine::Node* a = eng->Instantiate(*tmpl);
  engine::Node* b = eng->Instantiate(*tmpl);
  auto* aa = a->GetComponent<Animator>();
  auto* ba = b->GetComponent<Animator>();
  ASSERT_TRUE(aa && ba);
  EXPECT_EQ(aa->controller(), ba->controller());
  EXPECT_EQ(aa->speed, 1.5f);
  // The two instances plus the animator that the fixture made.
  EXPECT_EQ(eng->animators().Count(), 3u);
}

}  // namespace
