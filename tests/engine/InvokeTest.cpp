// Repeating invocation of an operation by name on engine time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Invoke.h"
#include "engine/Log.h"
#include "support/engine/EngineFixture.h"

namespace {

using engine::LogLevel;

// Logs each accepted call as name@time. Returning false for another name marks the operation as
// unknown, which the warning about Probe.Missing relies on.
class Probe : public engine::Component {
 public:
  bool OnMessage(std::string_view method, const std::string&) override {
    if (method != "Tick" && method != "Once") return false;
    calls.push_back(std::string(method) + "@" + std::to_string(engine().TimeDouble()));
    // With cancelAfter at 0 the condition stops early and ticks is not counted. With 2, the second
    // Tick cancels its own repetition while it is still being called.
    if (method == "Tick" && cancelAfter > 0 && ++ticks == cancelAfter) engine::CancelInvoke(*this, "Tick");
    return true;
  }
  std::vector<std::string> calls;
  int cancelAfter = 0;
  int ticks = 0;
};

class Invoke : public testing_support::PlainEngineTest {
 protected:
  Probe* MakeProbe() { return eng().CreateNode("probe")->AddComponent<Probe>(); }
  static std::string At(const char* method, double t) { return std::string(method) + "@" + std::to_string(t); }
};

// The game's pause does not reach them: tests/foundation/TimeHelperTest.cpp.
TEST_F(Invoke, FirstDelayThenEveryInterval) {
  Probe* p = MakeProbe();
  engine::InvokeRepeating(*p, "Tick", 1.0, 1.0);
  // 0.25 is exact in binary, so twelve steps land precisely on 1, 2 and 3 without rounding drift.
  RunFrames(12, 0.25f);  // up to t = 3
  EXPECT_EQ(p->calls, (std::vector<std::string>{At("Tick", 1), At("Tick", 2), At("Tick", 3)}));
  EXPECT_TRUE(engine::IsInvoking(*p, "Tick"));
}

TEST_F(Invoke, ALongFrameCatchesUpAndALateStartKeepsItsSchedule) {
  Probe* p = MakeProbe();
  engine::InvokeRepeating(*p, "Tick", 1.0, 1.0);
  // One frame passes the due times 1, 2 and 3, hence three calls. The next stays due at 4, not at
  // 3.5 + 1 = 4.5.
  eng().Frame(3.5f);
  EXPECT_EQ(p->calls.size(), 3u);
  eng().Frame(0.5f);  // t = 4: the fourth call
  EXPECT_EQ(p->calls.size(), 4u);
}

TEST_F(Invoke, CancelOnceAndUnknownOperations) {
  Probe* p = MakeProbe();
  p->cancelAfter = 2;  // the operation cancels itself on its second call
  engine::InvokeRepeating(*p, "Tick", 0.5, 0.5);
  engine::Invocations::Of(eng()).Invoke(*p, "Once", 0.75);
  // Due once at 0.5 and not again before 10.5, so the run up to t = 2 produces a single warning.
  engine::InvokeRepeating(*p, "Missing", 0.5, 10);
  RunFrames(8, 0.25f);  // t = 2
  EXPECT_EQ(p->calls, (std::vector<std::string>{At("Tick", 0.5), At("Once", 0.75), At("Tick", 1.0)}));
  EXPECT_FALSE(engine::IsInvoking(*p, "Tick"));
  EXPECT_FALSE(engine::IsInvoking(*p, "Once"));
  EXPECT_EQ(engine::Log::Count(LogLevel::Warning, "Trying to Invoke method: Probe.Missing couldn't be called."), 1u);
}

TEST_F(Invoke, InactiveObjectsWaitAndDestroyedOnesAreForgotten) {
  Probe* p = MakeProbe();
  engine::InvokeRepeating(*p, "Tick", 1.0, 1.0);
  p->node()->SetActive(false);
  RunFrames(10, 0.25f);  // t = 2.5
  EXPECT_TRUE(p->calls.empty());
  p->node()->SetActive(true);
  RunFrames(2, 0.25f);  // t = 3
  // The calls due at 1 and 2 passed while the node was inactive and are not made up; the schedule
  // resumes at 3.
  EXPECT_EQ(p->calls, (std::vector<std::string>{At("Tick", 3)}));
  eng().Destroy(p->node());
  RunFrames(8, 0.25f);
  EXPECT_EQ(engine::Invocations::Of(eng()).Count(), 0u);
}

}  // namespace
