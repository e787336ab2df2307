// Subscriptions and timers of a component end with it: once it is destroyed
// nothing calls it (under the address sanitizer a call would be a
// use-after-free), and the entries are dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/TimeHelper.h"
#include "platform/QPUtils.h"
#include "support/GameFixture.h"

using namespace testing_support;
using runtime::Box;
using runtime::Handler;

namespace {

constexpr const char* kEvent = "PING";

struct Heard {
  std::vector<std::string> calls;
};
// AddComponent<Listener>() passes no arguments, so the component reaches the recorder and the
// bridge through these two pointers. The fixture points them at its own members, and that has to
// happen before a Listener is made, since Awake uses the bridge.
Heard* g_heard = nullptr;
QPEvent<int>* g_bridge = nullptr;

// Subscribes to all three kinds in Awake, as managers and windows do.
class Listener : public engine::Component {
 public:
  void Awake() override {
    EventManager::inst().AddListener(kEvent, Handler(this, &Listener::OnPing));
    TimeHelper::inst()->PlayTime("listener", 0.5, Handler(this, &Listener::OnTime), true,
                                 Handler(this, &Listener::OnTick));
    // The closure holds a raw this; the owner given as first argument is what lets the event drop
    // the entry once the component is gone.
    g_bridge->Add(this, [this](int v) { Record("bridge " + std::to_string(v)); });
  }
  void OnPing(const Box& b) { Record("ping " + b.ToString()); }
  void OnTime() { Record("time"); }
  void OnTick(const Box&) { Record("tick"); }
  void Record(const std::string& what) { g_heard->calls.push_back(name + " " + what); }
  std::string name = "listener";
};

class HandlerLifetime : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_heard = &heard;
    g_bridge = &bridge;
    GameManager::inst()->curGameState(GameState::Play);
  }
  void TearDown() override {
    // The base goes first so that anything still called while it shuts down finds the recorder and
    // the bridge.
    EngineTest::TearDown();
    g_heard = nullptr;
    g_bridge = nullptr;
  }
  Listener* Make() { return eng().CreateNode("listener")->AddComponent<Listener>(); }
  void DestroyNow(Listener* l) {
    eng().Destroy(l->node());
    eng().Frame(0.01f);  // destroys run at the end of the frame
  }
  std::size_t Count(const std::string& what) const {
    std::size_t n = 0;
    // The whole text has to match, with the default name in front, so calls of a renamed listener
    // are not counted.
    for (const auto& c : heard.calls) n += c == "listener " + what;
    return n;
  }
  Heard heard;
  QPEvent<int> bridge;
};

TEST_F(HandlerLifetime, LiveSubscribersAreCalled) {
  Make();
  EventManager::inst().Dispatch(kEvent, 1);
  bridge.Invoke(2);
  // Has to run past the timer's 0.5 seconds. How often it fires depends on the frames, hence the
  // at-least checks below.
  RunFrames(60);
  EXPECT_EQ(Count("ping 1"), 1u);
  EXPECT_EQ(Count("bridge 2"), 1u);
  EXPECT_GE(Count("time"), 1u);
  EXPECT_GE(Count("tick"), 1u);
}

TEST_F(HandlerLifetime, ADestroyedComponentIsNeverCalledAndItsEntriesAreDropped) {
  DestroyNow(Make());
  // The frame that carries out the destroy may still tick the timer, so the record is emptied
  // after it.
  heard.calls.clear();
  // Destruction alone leaves the entry in place: the next dispatch notices the dead owner, skips
  // it and removes it. The bridge works the same way on Invoke, and the timer on a later frame.
  ASSERT_EQ(EventManager::inst().ListenerCount(kEvent), 1u);
  EventManager::inst().Dispatch(kEvent, 1);
  EXPECT_EQ(EventManager::inst().ListenerCount(kEvent), 0u);

  ASSERT_EQ(bridge.Count(), 1u);
  bridge.Invoke(2);
  EXPECT_EQ(bridge.Count(), 0u);

  ASSERT_NE(TimeHelper::inst()->Find("listener"), nullptr);
  RunFrames(60);
  EXPECT_EQ(TimeHelper::inst()->Find("listener"), nullptr);
  EXPECT_TRUE(heard.calls.empty());
}

TEST_F(HandlerLifetime, ADestroyedComponentStillHeldInMemoryIsNotCalledEither) {
  Listener* l = Make();
  // Keeps the memory alive past the destroy, so a weak pointer to the component would still lock.
  // The handlers have to ask whether the component is alive as well.
  const std::shared_ptr<engine::Component> held = l->shared_from_this();
  DestroyNow(l);
  ASSERT_FALSE(held->IsAlive());
  heard.calls.clear();
  EventManager::inst().Dispatch(kEvent, 1);
  bridge.Invoke(2);
  RunFrames(60);
  EXPECT_TRUE(heard.calls.empty());
  EXPECT_FALSE(EventManager::inst().HasListeners(kEvent));
}

TEST_F(HandlerLifetime, OnlyTheDestroyedOnesGoAndIdentityIsAsBefore) {
  Listener* gone = Make();
  Listener* kept = Make();
  kept->name = "kept";
  // Built again, equal: refused as a duplicate; and found for removal.
  EventManager::inst().AddListener(kEvent, Handler(kept, &Listener::OnPing));
  EXPECT_EQ(EventManager::inst().ListenerCount(kEvent), 2u);
  EXPECT_TRUE(Handler(kept, &Listener::OnPing) == Handler(kept, &Listener::OnPing));
  EXPECT_FALSE(Handler(kept, &Listener::OnPing) == Handler(gone, &Listener::OnPing));

  DestroyNow(gone);
  heard.calls.clear();
  EventManager::inst().Dispatch(kEvent, 3);
  bridge.Invoke(4);
  // No frame runs between the clear and this check, so no timer calls mix in.
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"kept ping 3", "kept bridge 4"}));
  EXPECT_EQ(EventManager::inst().ListenerCount(kEvent), 1u);
  EXPECT_EQ(bridge.Count(), 1u);

  EventManager::inst().RemoveListener(kEvent, Handler(kept, &Listener::OnPing));
  EXPECT_FALSE(EventManager::inst().HasListeners(kEvent));
}

TEST_F(HandlerLifetime, ABoundClosureEndsWithItsComponent) {
  Listener* l = Make();
  const Handler bound = Handler::Bound(*l, [l](const Box&) { l->Record("bound"); });
  EXPECT_TRUE(bound == bound);
  EXPECT_FALSE(bound == Handler::Bound(*l, [l](const Box&) { l->Record("bound"); }));  // fresh identities
  // The number given as third argument is the identity, so two closures with the same owner and
  // number are equal although they were written separately.
  EXPECT_TRUE(Handler::Bound(*l, [](const Box&) {}, 7) == Handler::Bound(*l, [](const Box&) {}, 7));
  EventManager::inst().AddListener("BOUND", bound);
  EventManager::inst().Dispatch("BOUND");
  EXPECT_EQ(Count("bound"), 1u);
  DestroyNow(l);
  EXPECT_TRUE(bound.Expired());
  EventManager::inst().Dispatch("BOUND");
  EXPECT_EQ(Count("bound"), 1u);
  EXPECT_FALSE(EventManager::inst().HasListeners("BOUND"));
}

TEST_F(HandlerLifetime, HandlersOfPlainObjectsAreCalledAsBefore) {
  struct Plain {
    int calls = 0;
    void On(const Box&) { ++calls; }
  } plain;
  const Handler h(&plain, &Plain::On);
  // A plain object has no lifetime to watch, so the handler does not expire and the entry stays
  // after the dispatch.
  EXPECT_FALSE(h.Expired());
  EventManager::inst().AddListener(kEvent, h);
  EventManager::inst().Dispatch(kEvent);
  EXPECT_EQ(plain.calls, 1);
  EXPECT_EQ(EventManager::inst().ListenerCount(kEvent), 1u);
}

}  // namespace
