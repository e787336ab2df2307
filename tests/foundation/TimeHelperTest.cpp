/*
 * Drives keyed timers frame by frame and checks when their callbacks run and what value they get.
 * A test starts timers through TimeHelper, lets the fixture run frames of a fixed length, then
 * looks at the values its handlers recorded. End callbacks receive the seconds elapsed since the
 * start, per-frame callbacks the seconds left. Timers are visited in list order and only advance
 * while the game is in play, whereas engine invocations keep running through a game pause.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Invoke.h"
#include "foundation/GameManager.h"
#include "foundation/TimeHelper.h"
#include "support/GameFixture.h"

using namespace testing_support;
using runtime::Box;
using runtime::Handler;

namespace {

class Timers : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Timers stand still outside Play, so without this state no callback would fire in the tests.
    GameManager::inst()->curGameState(GameState::Play);
    th = TimeHelper::inst();
  }
  // The handler keeps a reference to out, so the vector must outlive every frame in which the
  // timer can still fire.
  Handler Record(std::vector<double>& out) {
    return Handler::Lambda([&out](const Box& b) { out.push_back(b.AsDouble()); });
  }
  void Step(int frames) { RunFrames(frames, 0.5f); }
  TimeHelper* th = nullptr;
};

TEST_F(Timers, ZeroDurationFiresAtTheFirstTickAndLoopsEveryFrame) {
  std::vector<double> once, loop;
  th->PlayTime("once", 0, Record(once));
  th->PlayTime("loop", 0, Record(loop), true);
  Step(3);
  EXPECT_EQ(once.size(), 1u);
  EXPECT_EQ(loop.size(), 3u);
}

TEST_F(Timers, StartingAKeyAgainReplacesTheTimerInPlace) {
  std::vector<double> first, second;
  th->PlayTime("a", 1, Record(first));
  th->PlayTime("b", 1, nullptr);
  th->PlayTime("a", 2, Record(second));
  ASSERT_EQ(th->GetTimers().size(), 2u);
  // The restarted timer keeps its first place in the list, and with it its turn in each frame.
  EXPECT_EQ(th->GetTimers()[0]->Key, "a");
  EXPECT_EQ(th->GetTimers()[0]->MaxTime, 2);
  Step(4);
  EXPECT_TRUE(first.empty());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_DOUBLE_EQ(second[0], 2.0);
}

TEST_F(Timers, WithoutAnEndCallbackThePerFrameCallbackGoesBelowZero) {
  std::vector<double> left;
  th->PlayTime("count", 1, nullptr, false, Record(left));
  Step(4);
  // With nothing to call at the end, the timer is not stopped: after four half-second frames a 1 s
  // timer reports -1 and is still playing.
  EXPECT_EQ(left, (std::vector<double>{0.5, 0, -0.5, -1}));
  EXPECT_TRUE(th->Find("count")->IsPlayTime);
}

TEST_F(Timers, PerFrameCallbackGetsZeroOrLessInTheEndingFrame) {
  std::vector<double> ends, left;
  th->PlayTime("t", 1, Record(ends), false, Record(left));
  Step(3);
  EXPECT_EQ(ends, std::vector<double>{1});
  EXPECT_EQ(left, (std::vector<double>{0.5, 0}));  // stopped after its end
}

TEST_F(Timers, PausedTimeStillCountsTowardTheEnd) {
  std::vector<double> ends;
  th->PlayTime("t", 5, Record(ends));
  Step(4);  // 2 s
  th->PauseTime("t");
  Step(20);  // 10 s
  EXPECT_TRUE(ends.empty());
  th->ContinueTime("t");
  Step(1);
  ASSERT_EQ(ends.size(), 1u);
  // A pause only holds back the firing. The elapsed value is 2 s before it, 10 s during it and 0.5
  // s after it.
  EXPECT_DOUBLE_EQ(ends[0], 12.5);
}

TEST_F(Timers, StandStillOutsidePlayAndFireOnceOnReturn) {
  std::vector<double> ends;
  th->PlayTime("loop", 10, Record(ends), true);
  Step(2);  // 1 s
  GameManager::inst()->GamePause();
  Step(120);  // 60 s
  EXPECT_TRUE(ends.empty());
  GameManager::inst()->curGameState(GameState::Continue);
  Step(1);
  ASSERT_EQ(ends.size(), 1u);
  // 1 s before the pause, 60 s in it and the 0.5 s frame that notices the end. The next run needs
  // a full 10 s from here, which is 20 frames, so 19 are not enough.
  EXPECT_DOUBLE_EQ(ends[0], 61.5);
  Step(19);
  EXPECT_EQ(ends.size(), 1u);  // restarted from the late firing, missed periods not made up
  Step(1);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(Timers, ALoopingTimerRestartsFromTheLateFrameAndDrifts) {
  // Frames of 0.75 s against a 1 s loop: each run ends in the second frame,
  // 0.5 s late, and the next run starts from there.
  std::vector<double> elapsed, at;
  th->PlayTime("loop", 1, Handler::Lambda([&](const Box& b) {
                 elapsed.push_back(b.AsDouble());
                 at.push_back(eng().TimeDouble());
               }),
               true);
  RunFrames(6, 0.75f);
  EXPECT_EQ(elapsed, (std::vector<double>{1.5, 1.5, 1.5}));
  EXPECT_EQ(at, (std::vector<double>{1.5, 3.0, 4.5}));
  // CurTime holds the moment the current run began, here the third firing at 4.5 s.
  EXPECT_EQ(th->Find("loop")->CurTime, 4.5);
}

TEST_F(Timers, ShorteningBelowElapsedFiresAtTheNextTick) {
  std::vector<double> ends;
  th->PlayTime("t", 10, Record(ends));
  Step(4);
  // 2 s have already passed, more than the new length, so the next frame ends the timer.
  th->SetTime("t", 1.5f);
  Step(1);
  EXPECT_EQ(ends.size(), 1u);
  th->PlayTime("m", 10, Record(ends));
  // Taking 9.5 s from 10 s leaves 0.5 s, exactly one frame.
  th->MinusTime("m", 9.5f);
  Step(1);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(Timers, StopThenContinueDoesNothingAndKillRemovesTheLast) {
  std::vector<double> ends;
  th->PlayTime("t", 1, Record(ends));
  th->StopTime("t");
  th->ContinueTime("t");
  Step(4);
  EXPECT_TRUE(ends.empty());
  // Stopping clears the duration but leaves the entry in the list; KillTime is what removes it.
  EXPECT_EQ(th->Find("t")->MaxTime, 0);
  th->KillTime("t");
  EXPECT_EQ(th->Find("t"), nullptr);
  th->KillTime("missing");
  th->PauseTime("missing");
}

TEST_F(Timers, AFailingCallbackEndsThatFramesWalkOnly) {
  std::vector<double> later;
  int failures = 0;
  th->PlayTime("bad", 0, Handler::Lambda([&](const Box&) {
                 ++failures;
                 throw std::runtime_error("timer failed");
               }),
               true);
  th->PlayTime("good", 0, Record(later), true);
  Step(2);
  EXPECT_EQ(failures, 2);
  // "good" comes after "bad" in the list, so it is not reached in either frame, while "bad" gets
  // its turn again in the second.
  EXPECT_TRUE(later.empty());  // each walk ended at the failure
  EXPECT_TRUE(engine::Log::HasContaining(engine::LogLevel::Error, "timer failed"));
}

TEST_F(Timers, ACallbackKillingTimersBeforeTheNextLeavesTheNextInTheSameFrame) {
  std::vector<double> a, c;
  th->PlayTime("a", 0, Record(a), true);
  // Removing "a" and "b" moves "c" from index 2 to index 0 during the walk, so a plain index step
  // would pass over it.
  th->PlayTime("b", 0, Handler::Lambda([&](const Box&) {
                 th->KillTime("a");
                 th->KillTime("b");
               }));
  th->PlayTime("c", 0, Record(c), true);
  Step(2);
  EXPECT_EQ(a.size(), 1u);  // ran before it was killed
  EXPECT_EQ(c.size(), 2u);  // not skipped in the frame the list shrank
}

TEST_F(Timers, TheBareArrivalKeyIsLogged) {
  th->PlayTime("InstantiateConsumer", 1, nullptr);
  th->PlayTime("chapter:1InstantiateConsumer", 1, nullptr);
  // The prefixed key adds no such entry; only the key that is exactly this word does.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "InstantiateConsumer"), 1u);
  EXPECT_EQ(GameManager::inst()->GetManagerObj()->Find("TimeHelper"), th->node());
}

// Invocations follow engine time only: the game's pause that stops keyed
// timers does not reach them.
class Ticker : public engine::Component {
 public:
  bool OnMessage(std::string_view method, const std::string&) override {
    // False tells the sender that this component does not handle the method.
    if (method != "Tick") return false;
    ++ticks;
    return true;
  }
  int ticks = 0;
};

TEST_F(Timers, InvocationsGoOnWhileTheGameIsPausedAndTimersStandStill) {
  std::vector<double> fired;
  th->PlayTime("pausing", 1, Record(fired));
  Ticker* t = eng().CreateNode("ticker")->AddComponent<Ticker>();
  engine::InvokeRepeating(*t, "Tick", 1.0, 1.0);
  GameManager::inst()->GamePause();
  // Twelve frames of 0.25 s reach t = 3, so the invocation is due at 1, 2 and 3 s.
  RunFrames(12, 0.25f);  // up to t = 3
  EXPECT_EQ(t->ticks, 3);
  EXPECT_TRUE(fired.empty());
}

}  // namespace
