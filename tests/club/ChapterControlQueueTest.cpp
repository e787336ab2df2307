/*
 * Checks one chapter's student queue: how many places it has, when joining is refused, what an
 * empty queue answers and what its label shows. Tests overwrite the value held by attribute "1" to
 * move the joining limit, then read return values, captured log lines or raised events.
 */
#include <gtest/gtest.h>

#include "ClubFixture.h"
#include "club/ChapterControl.h"

using namespace club_testing;

namespace {

class Queue : public ClubTest {
 protected:
  ChapterControl* c() { return chapter("chapter:1"); }
  void UsablePlaces(const std::string& text) {
    Chapter::AttributeBase* places = c()->GetAttribute("1");
    places->GetOtherValue();
    places->otherValue.value = text;
  }
};

TEST_F(Queue, PlacesComeFromTheShownModelAndJoiningStopsAtTheUsablePlaces) {
  EXPECT_EQ(c()->CurCanQueueCount(), 24);
  engine::Vector3 p;
  engine::Quaternion r;
  // Places count from 0, so 23 is the last of 24. A refused index logs itself and leaves the zero
  // vector in p.
  EXPECT_TRUE(c()->GetQueueItemPosition(23, p));
  EXPECT_FALSE(c()->GetQueueItemPosition(24, p));
  EXPECT_TRUE(Logged("没有<24>这个 队列 坐标"));
  EXPECT_EQ(p.x, 0);
  EXPECT_FALSE(c()->GetQueueItemRotation(24, r));
  EXPECT_TRUE(Logged("没<24>有这个位置坐标"));
  UsablePlaces("0");
  EXPECT_FALSE(c()->isCanEnqueue());
}

TEST_F(Queue, AFractionOfUsablePlacesLetsNobodyJoin) {
  UsablePlaces("2.5");
  EXPECT_FALSE(c()->isCanEnqueue());
  EXPECT_TRUE(Logged("2.5 转化数值不成功！"));
  UsablePlaces("3");
  EXPECT_TRUE(c()->isCanEnqueue());
}

TEST_F(Queue, AnEmptyQueueReleasesNobody) {
  EXPECT_FALSE(c()->Dequeue());
  EXPECT_FALSE(Logged("当前队列中没有学员！"));
  EXPECT_FALSE(c()->RefreshQueue());
  EXPECT_TRUE(Logged("队列是空的，因此不支持刷新操作！"));
}

TEST_F(Queue, TheLabelCountsEachStudentAtItsPlaceOnce) {
  EventLog events({EventName::FlushCurQueueNumber});
  c()->AddShowQueueNumber(std::string("consumer_1"));
  c()->AddShowQueueNumber(std::string("consumer_1"));
  c()->AddShowQueueNumber(std::string("consumer_2"));
  // Without an id the current count is announced again. The count runs 1, 1, 2, 2, 1, 1: repeats
  // and unknown ids change nothing, yet each call still raises the event.
  c()->AddShowQueueNumber();
  c()->RemoveShowQueueNumber(std::string("consumer_1"));
  c()->RemoveShowQueueNumber(std::string("consumer_9"));
  EXPECT_EQ(events.lines, (std::vector<std::string>{"FlushCurQueueNumber:1", "FlushCurQueueNumber:1",
                                                    "FlushCurQueueNumber:2", "FlushCurQueueNumber:2",
                                                    "FlushCurQueueNumber:1", "FlushCurQueueNumber:1"}));
  EXPECT_EQ(c()->GetCurQueueNumber(), "1");
}

}  // namespace
