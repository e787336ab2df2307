// What an expansion and a change of chapter do to the running club: where the
// students head, where the view starts, what the street shows, what the
// queue label counts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ClubFixture.h"
#include "club/CameraController_Zu.h"
#include "club/CarAutomaticMove.h"
#include "club/ChargesManager.h"
#include "club/ConsumerControl.h"
#include "club/ConsumerManager.h"
#include "club/QueueState.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "foundation/GameManager.h"
#include "foundation/LoadAssetManager.h"
#include "ui/UIManager.h"

using namespace club_testing;
using Consumer::ConsumerStateType;

namespace {

bool Near(engine::Vector3 a, engine::Vector3 b, float within = 0.001f) { return engine::Vector3::Distance(a, b) < within; }

class ClubChanges : public ClubTest {
 protected:
  ConsumerManager* cons() { return ConsumerManager::inst(); }
  ChapterControl* c1() { return chapter("chapter:1"); }
  ConsumerControl* Newest() { return cons()->GetConsumer("consumer_" + std::to_string(cons()->curIndex)); }
  ConsumerControl* FirstIn(ConsumerStateType t) {
    for (const auto& [id, c] : cons()->Consumers())
      if (c->CurState() && c->CurState()->StateType() == t) return c.get();
    return nullptr;
  }
  // The walkable points of a scene model, to move them before it is shown.
  ChapterDate::PointData& Points(const std::string& modelID, ChapterDate::PointType kind) {
    std::shared_ptr<ChapterDate> layout;
    EXPECT_TRUE(LoadAssetManager::inst().GetChapterDate(layout));
    for (auto& info : layout->Infos)
      if (info.chapterId == modelID)
        for (auto& p : info.pointList)
          if (p.dataType == kind) return p;
    ADD_FAILURE() << modelID << " has no points of kind " << static_cast<int>(kind);
    static ChapterDate::PointData none;
    return none;
  }
};

// The larger model has its own doors, end point and queue places: every
// student on its way somewhere heads for the new model's point.
TEST_F(ClubChanges, AnExpansionReAimsTheQueueTheArrivingAndTheLeavingStudents) {
  using PT = ChapterDate::PointType;
  const engine::Vector3 shift{-1.0f, 0, 1.0f};
  for (PT kind : {PT::StartDoorPosition, PT::EndDoorPosition, PT::EndPosition, PT::QueuePosition})
    for (auto& p : Points("chapter:1.2", kind).points) p = p + shift;
  RunFrames(3);
  ASSERT_EQ(c1()->CurChapterModelID(), "chapter:1.1");
  // Every device of the smaller model bought, each taking a student from the queue.
  Chapter::AttributeBase* devices = c1()->GetAttribute("103");
  ASSERT_TRUE(devices->isUnlock);
  while (c1()->GetCurDeviceCount() < 6) devices->Upgrade();
  ASSERT_TRUE(ChargesManager::inst().GetIdleControls().empty());
  RunFrames(3);
  // Empty the queue, then one trainee's visit ends: it leaves and frees its device.
  while (!c1()->QueueStates().empty()) {
    const std::string id = c1()->QueueStates().back()->student()->soleID;
    c1()->queueActor.pop_back();
    c1()->curQueueCount = static_cast<std::int32_t>(c1()->queueActor.size());
    c1()->RemoveShowQueueNumber(id);
    cons()->RemoveConsumerState(id);
  }
  ConsumerControl* leaving = FirstIn(ConsumerStateType::Fitness);
  ASSERT_NE(leaving, nullptr);
  leaving->TransState(ConsumerStateType::MoveEnd);
  // One arrival takes the free device and walks to the door; the next ones queue.
  ASSERT_TRUE(cons()->CreateConsumerState());
  ConsumerControl* arriving = Newest();
  ASSERT_EQ(arriving->CurState()->StateType(), ConsumerStateType::Start);
  std::vector<ConsumerControl*> queued;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(cons()->CreateConsumerState());
    queued.push_back(Newest());
    ASSERT_EQ(queued.back()->CurState()->StateType(), ConsumerStateType::Queue);
  }
  RunFrames(3);
  ASSERT_TRUE(leaving->isMoving);
  ASSERT_TRUE(Near(leaving->destination, c1()->GetEndDoorPosition()));
  const engine::Vector3 oldDoor = c1()->GetStartDoorPosition();
  ASSERT_TRUE(Near(arriving->destination, oldDoor));

  ASSERT_TRUE(c1()->IsNeedRefreshChapterModel());
  c1()->UpgradeChapterModel();
  ASSERT_EQ(c1()->CurChapterModelID(), "chapter:1.2");
  ASSERT_FALSE(Near(c1()->GetStartDoorPosition(), oldDoor));

  // Walking in: to the new entrance door, keeping the device it reserved.
  ChargesControl* reserved = arriving->deviceControl;
  EXPECT_TRUE(Near(arriving->destination, c1()->GetStartDoorPosition()));
  EXPECT_TRUE(Near(arriving->agent()->destination(), c1()->GetStartDoorPosition()));
  EXPECT_EQ(arriving->deviceControl, reserved);
  // Leaving: straight to the new model's first end point.
  ASSERT_NE(c1()->GetEndPositions(), nullptr);
  EXPECT_TRUE(Near(leaving->destination, c1()->GetEndPositions()->front()));
  EXPECT_TRUE(Near(leaving->agent()->destination(), c1()->GetEndPositions()->front()));
  // Waiting: each at its place of the new model.
  const auto waiting = c1()->QueueStates();
  ASSERT_EQ(waiting.size(), queued.size());
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    ConsumerControl* s = waiting[i]->student();
    ASSERT_NE(s, nullptr);
    engine::Vector3 place;
    ASSERT_TRUE(c1()->GetQueueItemPosition(static_cast<std::int32_t>(i), place));
    const engine::Vector3 target = s->isMoving ? s->destination : s->model()->position();
    EXPECT_TRUE(Near(target, place, 0.11f)) << s->soleID;
  }
  // And they get there.
  const std::string leavingId = leaving->soleID;  // the student is gone once it reaches the end
  const float start = eng().Time();
  while (eng().Time() - start < 30 && cons()->GetConsumer(leavingId)) RunFrames(1);
  EXPECT_EQ(cons()->GetConsumer(leavingId), nullptr);
  EXPECT_NE(arriving->CurState()->StateType(), ConsumerStateType::Start);
}

// Changing chapter puts the view back at the rig's origin, turned -45 degrees.
TEST_F(ClubChanges, AChapterSwitchResetsTheView) {
  Store("IsCompleteAllGuide", "True");
  Restart();
  RunFrames(1);
  CameraController_Zu* cam = GameManager::inst()->GetCameraController();
  ASSERT_NE(cam, nullptr);
  engine::Node* rig = cam->MoveObj();
  rig->SetPosition({3, 0, -2});
  rig->SetRotation(engine::Quaternion::Euler(0, 20, 0));
  cm()->SwitchScene(std::string("chapter:2"));
  ASSERT_EQ(cm()->GetCurChapterID(), "chapter:2");
  EXPECT_TRUE(Near(rig->position(), {0, 0, 0}));
  const engine::Quaternion turned = engine::Quaternion::Euler(0, -45, 0), r = rig->rotation();
  EXPECT_NEAR(std::abs(r.x * turned.x + r.y * turned.y + r.z * turned.z + r.w * turned.w), 1.0f, 1e-4f);
}

// A drag moves the view against the finger, along the rig's own turned axes.
TEST_F(ClubChanges, TheViewPansAgainstTheDragAlongTheTurnedRig) {
  RunFrames(1);
  CameraController_Zu* cam = GameManager::inst()->GetCameraController();
  ASSERT_NE(cam, nullptr);
  UIManager::inst()->CurUIType(UIType::UIGame);
  engine::Node* rig = cam->MoveObj();
  struct Case {
    engine::Vector2 drag;   // pixels, one frame
    engine::Vector3 world;  // where the rig goes from the origin
  };
  // 50 pixels are one unit; half a unit of pan per unit; the rig is turned -45 degrees about y.
  const float h = 0.5f * std::sqrt(0.5f);
  const Case cases[] = {
      {{50, 0}, {-h, 0, -h}},
      {{-50, 0}, {h, 0, h}},
      {{0, 50}, {h, 0, -h}},
      {{0, -50}, {-h, 0, h}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y);
    cam->RefreshPosition();
    engine::Vector2 p{375, 667};
    eng().input().QueueTouch(0, engine::TouchPhase::Began, p);
    RunFrames(1);
    eng().input().QueueTouch(0, engine::TouchPhase::Moved, p + c.drag);
    RunFrames(1);
    eng().input().QueueTouch(0, engine::TouchPhase::Ended, p + c.drag);
    RunFrames(1);
    EXPECT_TRUE(Near(rig->position(), c.world, 1e-3f)) << rig->position().x << "," << rig->position().z;
  }
}

// Chapter 2's street has its car: it drives while chapter 2 is on and is hidden with it.
TEST_F(ClubChanges, ChapterTwosCarDrivesWhileTheChapterRuns) {
  Store("IsCompleteAllGuide", "True");
  Restart();
  RunFrames(1);
  ChapterControl* c2 = chapter("chapter:2");
  ASSERT_NE(c2, nullptr);
  engine::Node* car = c2->carAutomaticMove.get();
  ASSERT_NE(car, nullptr) << "chapter 2 has no car";
  EXPECT_FALSE(car->activeInHierarchy());
  cm()->SwitchScene(std::string("chapter:2"));
  EXPECT_TRUE(car->activeInHierarchy());
  auto* drive = car->GetComponent<CarAutomaticMove>();
  ASSERT_NE(drive, nullptr);
  RunFrames(2);
  ASSERT_NE(drive->curCarItem, nullptr);
  engine::Node* driving = drive->curCarItem->carObj.get();
  ASSERT_NE(driving, nullptr);
  const engine::Vector3 at = driving->position();
  RunFrames(30);
  EXPECT_FALSE(Near(driving->position(), at)) << "the car stands still";
  cm()->SwitchScene(std::string("chapter:1"));
  EXPECT_FALSE(car->activeInHierarchy());
}

// Leaving a chapter forgets who stood in its queue: back in it, the label
// counts the students that stand there now, not those of before.
TEST_F(ClubChanges, StoppingAChapterClearsItsQueueLabelList) {
  RunFrames(3);
  ASSERT_FALSE(c1()->showQueueNumberList.empty());
  c1()->SetActive(false);
  EXPECT_TRUE(c1()->showQueueNumberList.empty());
  EXPECT_EQ(c1()->GetCurQueueNumber(), "0");

  // Through the mini-game's tear-down and back.
  RunFrames(1);
  cons()->KillAll();
  ChargesManager::inst().KillAll();
  cm()->KillAll();
  cm()->PlayGame();
  RunFrames(3);
  EXPECT_EQ(c1()->GetCurQueueNumber(), std::to_string(c1()->QueueStates().size()));
  EXPECT_GT(c1()->QueueStates().size(), 0u);
}

}  // namespace
