// The game camera pans and zooms through touches, only while the main game
// screen is on top, inside the current chapter's box.
#include <gtest/gtest.h>

#include "club/CameraController_Zu.h"
#include "club/CameraManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/GameManager.h"
#include "ui/UIManager.h"
#include "ClubFixture.h"

using namespace club_testing;
using engine::TouchPhase;

namespace {

class GameCamera : public ClubTest {
 protected:
  void SetUp() override {
    ClubTest::SetUp();
    RunFrames(1);
    cam = GameManager::inst()->GetCameraController();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->MoveObj(), nullptr);
    UIManager::inst()->CurUIType(UIType::UIGame);
  }
  // One finger dragged by (dx, dy) pixels per frame for n frames.
  void Drag(float dx, float dy, int frames) {
    engine::Vector2 p{375, 667};
    eng().input().QueueTouch(0, TouchPhase::Began, p);
    RunFrames(1);
    for (int i = 0; i < frames; ++i) {
      p = p + engine::Vector2{dx, dy};
      eng().input().QueueTouch(0, TouchPhase::Moved, p);
      RunFrames(1);
    }
    eng().input().QueueTouch(0, TouchPhase::Ended, p);
    RunFrames(1);
  }
  // Two fingers spread by d pixels per frame each way for n frames.
  void Pinch(float d, int frames) {
    engine::Vector2 a{300, 667}, b{450, 667};
    eng().input().QueueTouch(0, TouchPhase::Began, a);
    eng().input().QueueTouch(1, TouchPhase::Began, b);
    RunFrames(1);
    for (int i = 0; i < frames; ++i) {
      a.x -= d;
      b.x += d;
      eng().input().QueueTouch(0, TouchPhase::Moved, a);
      eng().input().QueueTouch(1, TouchPhase::Moved, b);
      RunFrames(1);
    }
    eng().input().QueueTouch(0, TouchPhase::Ended, a);
    eng().input().QueueTouch(1, TouchPhase::Ended, b);
    RunFrames(1);
  }
  float Size() { return cam->GetCamera()->orthographicSize; }
  CameraController_Zu* cam = nullptr;
};

TEST_F(GameCamera, PansAndZoomsOnlyWhileTheMainScreenIsOnTop) {
  const engine::Vector3 start = cam->MoveObj()->position();
  const float size = Size();
  for (UIType other : {UIType::UIChapterManager, UIType::UIWorldMap, UIType::UITurntable}) {
    UIManager::inst()->CurUIType(other);
    Drag(20, 0, 5);
    Pinch(10, 5);
    EXPECT_EQ(cam->MoveObj()->position(), start) << EnumName(other);
    EXPECT_EQ(Size(), size) << EnumName(other);
  }
  UIManager::inst()->CurUIType(UIType::UIGame);
  Drag(20, 0, 5);
  EXPECT_GT(engine::Vector3::Distance(cam->MoveObj()->position(), start), 0.5f);
  EXPECT_EQ(cam->MoveObj()->position().y, 0.0f);
}

TEST_F(GameCamera, PanStopsAtTheChaptersBoxAndZoomAtSixAndEight) {
  const CameraController_Zu::Area* area = cam->GetAreaItem();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->name, "chapter:1");
  Drag(200, 150, 60);
  const engine::Vector3 p = cam->MoveObj()->position();
  EXPECT_GE(p.x, area->minDir.x);
  EXPECT_LE(p.x, area->maxDir.x);
  EXPECT_GE(p.z, area->minDir.z);
  EXPECT_LE(p.z, area->maxDir.z);
  EXPECT_TRUE(p.x == area->minDir.x || p.x == area->maxDir.x || p.z == area->minDir.z || p.z == area->maxDir.z);
  Pinch(40, 30);
  EXPECT_FLOAT_EQ(Size(), 6.0f);
  Pinch(-2, 30);
  EXPECT_FLOAT_EQ(Size(), 8.0f);
}

TEST_F(GameCamera, APinchStartsFromItsOwnDistance) {
  const float size = Size();
  // The first frame with two moving fingers only records their distance.
  engine::Vector2 a{100, 667}, b{650, 667};
  eng().input().QueueTouch(0, TouchPhase::Began, a);
  RunFrames(1);
  eng().input().QueueTouch(0, TouchPhase::Moved, a);
  eng().input().QueueTouch(1, TouchPhase::Began, b);
  RunFrames(1);
  eng().input().QueueTouch(0, TouchPhase::Moved, a);
  eng().input().QueueTouch(1, TouchPhase::Moved, b);
  RunFrames(1);
  EXPECT_EQ(Size(), size);
}

TEST_F(GameCamera, AnUnknownChapterUsesTheFirstBoxAndNoBoxLeavesThePanFree) {
  cm()->curChapterId = "chapter:9";
  ASSERT_NE(cam->GetAreaItem(), nullptr);
  EXPECT_EQ(cam->GetAreaItem()->name, cam->areas.front().name);
  cm()->curChapterId = "chapter:1";
  cam->areas.clear();
  EXPECT_EQ(cam->GetAreaItem(), nullptr);
  Drag(200, 0, 60);
  EXPECT_GT(engine::Vector3::Distance(cam->MoveObj()->position(), engine::Vector3{}), 50.0f);
  // A chapter switch puts the rig back at its origin.
  cam->RefreshPosition();
  EXPECT_EQ(cam->MoveObj()->position(), (engine::Vector3{0, 0, 0}));
}

// The mouse form of the input controller: the left button begins and ends, a held button
// moves by the frame's mouse axes, the wheel scales, and every frame ends with the update.
TEST_F(GameCamera, TheMouseControllerTurnsTheMouseIntoTheFiveCallbacks) {
  std::vector<std::string> calls;
  engine::Node* n = eng().CreateNode("MouseProbe");
  auto* mouse = n->AddComponent<CameraManager::MouseController>();
  mouse->Init([&] { calls.push_back("begin"); },
              [&](engine::Vector2 v) { calls.push_back("move " + std::to_string(static_cast<int>(v.x)) + "," +
                                                       std::to_string(static_cast<int>(v.y))); },
              [&](float d) { calls.push_back("scale " + std::to_string(static_cast<int>(d * 10))); },
              [&] { calls.push_back("update"); }, [&] { calls.push_back("end"); });
  auto& in = eng().input();
  RunFrames(1);
  in.QueueMouseMove({5, 5});  // not pressed: no move
  RunFrames(1);
  in.QueueMouseButton(0, true);
  in.QueueMouseMove({3, -2});
  RunFrames(1);
  in.QueueMouseScroll(0.2f);
  RunFrames(1);
  in.QueueMouseButton(0, false);
  RunFrames(1);
  in.QueueMouseButton(1, true);  // only the left button counts
  RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "update", "begin", "move 3,-2", "update", "move 0,0", "scale 2",
                                             "update", "end", "update", "update"}));
  EXPECT_FALSE(mouse->m_mousePressStatus);
}

}  // namespace
