// The play-time total across focus changes, and game-event forwarding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/DataName.h"
#include "foundation/ZuHelper.h"
#include "platform/GlimmerfoldHelper.h"
#include "support/GameFixture.h"

namespace {

using engine::Log;
using engine::LogLevel;

class PlayTime : public testing_support::EngineTest {
 protected:
  // Steps the engine to an absolute time in seconds.
  void AdvanceTo(double seconds) { eng().Frame(static_cast<float>(seconds - eng().TimeDouble())); }
  std::string Stored() {
    std::string v;
    DataManager::inst().GetData(DataName::LocalData_AccumulativeTime, v);
    return v;
  }
};

TEST_F(PlayTime, TotalAddsTheSpanSinceTheLastResume) {
  DataManager::inst().SaveData(DataName::LocalData_AccumulativeTime, "50");
  AdvanceTo(100);
  ZuHelper::StartRecordTime();  // focus gained
  EXPECT_EQ(ZuHelper::curTime(), 100);
  AdvanceTo(130);
  // 50 stored plus 130 - 100 since the resume.
  EXPECT_DOUBLE_EQ(ZuHelper::GetCurAccumulativeTime(), 80);
  ZuHelper::SaveLocalData_AccumulativeTime();  // focus lost
  EXPECT_EQ(Stored(), "80");
  AdvanceTo(200);
  ZuHelper::StartRecordTime();
  AdvanceTo(210);
  // The 70 seconds from 130 to 200 were spent without focus and are not counted: 80 + (210 - 200)
  // = 90.
  EXPECT_DOUBLE_EQ(ZuHelper::GetCurAccumulativeTime(), 90);
}

TEST_F(PlayTime, SavingLeavesTheResumeMarkWhereTheLastGainPutIt) {
  DataManager::inst().SaveData(DataName::LocalData_AccumulativeTime, "50");
  AdvanceTo(100);
  ZuHelper::StartRecordTime();
  AdvanceTo(130);
  ZuHelper::SaveLocalData_AccumulativeTime();
  EXPECT_EQ(ZuHelper::curTime(), 100);
  // A second save without a gain between counts the span since the gain again.
  AdvanceTo(140);
  // 80 stored plus 140 - 100. The seconds from 100 to 130 are in both terms, because saving did
  // not move the mark; the total stays exact as long as a gain comes between two saves.
  EXPECT_DOUBLE_EQ(ZuHelper::GetCurAccumulativeTime(), 120);
  ZuHelper::SaveLocalData_AccumulativeTime();
  EXPECT_EQ(Stored(), "120");
}

TEST_F(PlayTime, FirstRunCountsTheWholeRun) {
  AdvanceTo(42.5);
  EXPECT_EQ(ZuHelper::GetLocalData_AccumulativeTime(), 0);
  EXPECT_TRUE(Log::HasContaining(LogLevel::Warning, "LocalData_AccumulativeTime"));
  // No resume was recorded, so the span starts at time 0 and the stored total is 0.
  EXPECT_DOUBLE_EQ(ZuHelper::GetCurAccumulativeTime(), 42.5);
  ZuHelper::SaveLocalData_AccumulativeTime();
  EXPECT_EQ(Stored(), "42.5");
}

TEST_F(PlayTime, LossFollowedByGainWithoutPlayAddsNothing) {
  AdvanceTo(10);
  ZuHelper::SaveLocalData_AccumulativeTime();
  ZuHelper::StartRecordTime();
  EXPECT_DOUBLE_EQ(ZuHelper::GetCurAccumulativeTime(), 10);
  AdvanceTo(12.25);
  EXPECT_DOUBLE_EQ(ZuHelper::GetCurAccumulativeTime(), 12.25);
}

TEST_F(PlayTime, AStoredTextThatIsNoNumberCountsZeroUntilOverwritten) {
  DataManager::inst().SaveData(DataName::LocalData_AccumulativeTime, "soon");
  AdvanceTo(5);
  EXPECT_EQ(ZuHelper::GetLocalData_AccumulativeTime(), 0);
  // Adds the 5 seconds to a stored total read as 0, so the bad text is replaced.
  ZuHelper::SaveLocalData_AccumulativeTime();
  EXPECT_EQ(Stored(), "5");
  DataManager::inst().SaveData(DataName::LocalData_AccumulativeTime, " 1,234.5 ");
  EXPECT_EQ(ZuHelper::GetLocalData_AccumulativeTime(), 1234.5);
}

TEST_F(PlayTime, GfTackHandsTheEventOverUnchanged) {
  // Eight values are the most that are handed over. The expected text shows the forms used: true
  // becomes "True" and an empty box an empty text, hence the two commas in a row.
  const std::vector<runtime::Box> eight = {runtime::Box(1), runtime::Box(2.5), runtime::Box("x"), runtime::Box(true),
                                           runtime::Box(0.5f), runtime::Box(),   runtime::Box(-3),  runtime::Box("y")};
  ZuHelper::GfTack("achievement", eight);
  ASSERT_EQ(GlimmerfoldHelper::inst()->tracked().size(), 1u);
  EXPECT_EQ(GlimmerfoldHelper::inst()->tracked().back(), "achievement(1,2.5,x,True,0.5,,-3,y)");
  std::vector<runtime::Box> nine = eight;
  nine.push_back(runtime::Box(9));
  ZuHelper::GfTack("task", nine);
  // With a ninth value the whole event is dropped, not shortened to eight, and a warning is
  // logged.
  EXPECT_EQ(GlimmerfoldHelper::inst()->tracked().size(), 1u);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "Glimmerfold 统计参数不能超过8个!此次操作将不做统计!"), 1u);
}

}  // namespace
