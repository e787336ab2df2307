/*
 * Feeds queued taps, touches and mouse input to the engine and checks what a frame makes of them,
 * along with the camera mapping and ray casts that taps depend on. The fixture places a camera
 * over a crate and a floor, and the floor's parent carries the click handler. Tests queue input,
 * step a frame, then read the input object and a global log in which clicks and updates appear in
 * the order they happened. Queued input takes effect only when a frame runs, so reading must
 * follow the step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ClubEngineFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/Camera.h"

namespace {

using engine::Vector2;
using engine::Vector3;

std::vector<std::string> g_log;

// An empty label silences the Update lines but not the clicks.
class Clickable : public engine::Component, public engine::PointerHandler {
 public:
  std::string label;
  void Update() override {
    if (!label.empty()) g_log.push_back(label + ".Update");
  }
  // The hit node is the one whose collider was met, not the one holding this handler, so a tap on
  // the floor logs "model.Click@BlackFloor".
  void OnPointerClick(const engine::PointerEvent& e) override {
    g_log.push_back(label + ".Click@" + e.hitNode->name());
  }
};

// Compares each component within a tolerance, because points that pass through the camera's
// rotation pick up rounding.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A camera 10 above the origin looking straight down; screen up is world +z.
class Taps : public engine_test::EngineOnly {
 protected:
  void SetUp() override {
    EngineOnly::SetUp();
    g_log.clear();
    // With an orthographic size of 5 the view is 10 units high over 2000 pixels, which makes 200
    // pixels per unit and a width of 5 units.
    eng->input().screenSize = {1000, 2000};
    engine::Node* camNode = eng->CreateNode("Camera");
    camNode->localPosition = {0, 10, 0};
    camNode->localRotation = engine::Quaternion::Euler(90, 0, 0);
    cam = camNode->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;

    model = eng->CreateNode("Model");
    handler = model->AddComponent<Clickable>();
    handler->label = "model";
    // Being a child of the model lets a tap on the floor climb to the model's handler. The crate
    // has no such parent, so a tap on it finds no handler.
    floor = eng->CreateNode("BlackFloor", model);
    auto* fc = floor->AddComponent<engine::BoxCollider>();
    fc->size = {4, 1, 4};
    crate = eng->CreateNode("Crate");
    // The crate's top face is at height 2.5 and hides the middle of the floor, whose top is at
    // 0.5. Tests that need the floor switch the crate off first.
    crate->localPosition = {0, 2, 0};
    crate->AddComponent<engine::BoxCollider>();
  }
  engine::Camera* cam = nullptr;
  engine::Node* model = nullptr;
  engine::Node* floor = nullptr;
  engine::Node* crate = nullptr;
  Clickable* handler = nullptr;
};

TEST_F(Taps, AnOrthographicCameraMapsScreenToWorldAndBack) {
  struct Case {
    Vector3 screen;
    Vector3 world;
  };
  // The screen point's z is the distance from the camera, so 4 gives height 10 - 4 = 6. A screen x
  // of 750 is 250 pixels right of the centre, and 250 / 200 = 1.25 units.
  const Case cases[] = {
      {{500, 1000, 10}, {0, 0, 0}},
      {{1000, 2000, 10}, {2.5f, 0, 5}},
      {{0, 0, 10}, {-2.5f, 0, -5}},
      {{750, 1000, 4}, {1.25f, 6, 0}},
  };
  for (const auto& c : cases) {
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
  }
  cam->orthographicSize = 10;
  ExpectNear(cam->ScreenToWorldPoint({1000, 2000, 10}), {5, 0, 10});
}

TEST_F(Taps, ARayCastAnswersTheFirstColliderAndWhereItWasMet) {
  engine::RaycastHit hit;
  const engine::Ray ray = cam->ScreenPointToRay({500, 1000});
  ASSERT_TRUE(eng->physics().Raycast(ray, hit));
  EXPECT_EQ(hit.node(), crate);
  ExpectNear(hit.point, {0, 2.5f, 0});
  // The hit lies 7.5 below the camera but the distance is 7.2, because the ray starts 0.3 in front
  // of the camera, at height 9.7.
  EXPECT_NEAR(hit.distance, 7.2f, 1e-4f);
  EXPECT_EQ(eng->physics().RaycastAll(ray).size(), 2u);

  crate->SetActive(false);
  ASSERT_TRUE(eng->physics().Raycast(ray, hit));
  EXPECT_EQ(hit.node(), floor);
  ExpectNear(hit.point, {0, 0.5f, 0});
  // The floor is 9.7 - 0.5 = 9.2 along the ray, so a limit of 5 ends short of it.
  EXPECT_FALSE(eng->physics().Raycast(ray, hit, 5.0f)) << "beyond the distance";

  // Scaled 2 on x and turned a quarter about y, the 4 x 4 floor spans 8 along world z and 4 along x
  // (200 screen pixels per world unit).
  floor->localScale = {2, 1, 1};
  floor->localRotation = engine::Quaternion::Euler(0, 90, 0);
  // The offset of 3.9 units lies within the half span of 4 along z; the next cast's 2.1 lies
  // outside the half span of 2 along x. Without the turn or the scale the first cast would miss.
  EXPECT_TRUE(eng->physics().Raycast(cam->ScreenPointToRay({500, 1000 + 3.9f * 200}), hit));
  EXPECT_FALSE(eng->physics().Raycast(cam->ScreenPointToRay({500 + 2.1f * 200, 1000}), hit));
}

TEST_F(Taps, ATapMeetsTheUiFirstThenTheWorldBeforeUpdate) {
  // Stands in for windows covering the top quarter of the screen. A tap for which this returns
  // true does not go on to the world.
  eng->input().uiHitTest = [](Vector2 p) { return p.y > 1500; };
  crate->SetActive(false);
  eng->input().QueueTap({500, 1000});  // the floor
  EXPECT_TRUE(g_log.empty()) << "taps wait for the frame";
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"model.Click@BlackFloor", "model.Update"}));
  ASSERT_EQ(eng->input().lastTaps().size(), 1u);
  EXPECT_TRUE(eng->input().lastTaps()[0].clicked);
  ExpectNear(eng->input().lastTaps()[0].point, {0, 0.5f, 0});

  g_log.clear();
  eng->input().QueueTap({500, 1800});  // on a window
  // This maps to x -2.45 and z -4.95, outside the floor, which ends at 2 units from the centre.
  eng->input().QueueTap({10, 10});     // on nothing
  Frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"model.Update"}));
  // The list holds the taps of the latest frame only: two here, without the one from the frame
  // before.
  ASSERT_EQ(eng->input().lastTaps().size(), 2u);
  EXPECT_TRUE(eng->input().lastTaps()[0].takenByUi);
  EXPECT_FALSE(eng->input().lastTaps()[1].hit);

  // A hit collider with no handler on its way up is hit but not clicked.
  crate->SetActive(true);
  g_log.clear();
  eng->input().QueueTap({500, 1000});
  Frames(1);
  EXPECT_TRUE(eng->input().lastTaps()[0].hit);
  EXPECT_FALSE(eng->input().lastTaps()[0].clicked);
  EXPECT_EQ(g_log, (std::vector<std::string>{"model.Update"}));

  // A disabled handler hears nothing.
  crate->SetActive(false);
  handler->SetEnabled(false);
  g_log.clear();
  eng->input().QueueTap({500, 1000});
  Frames(1);
  // Disabling the component stops its Update as well as its clicks, so not even "model.Update" is
  // logged.
  EXPECT_TRUE(g_log.empty());
}

TEST_F(Taps, TouchesCarryPhasesAndTwoFingersMakeAPinch) {
  auto& in = eng->input();
  // Looks the touch up again on each call, since the list changes from frame to frame.
  auto phase = [&](std::size_t i) { return in.touches()[i].phase; };
  in.QueueTouch(0, engine::TouchPhase::Began, {100, 100});
  Frames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(phase(0), engine::TouchPhase::Began);
  in.QueueTouch(0, engine::TouchPhase::Moved, {110, 90});
  in.QueueTouch(0, engine::TouchPhase::Moved, {130, 90});
  Frames(1);
  EXPECT_EQ(phase(0), engine::TouchPhase::Moved);
  // The delta runs from the position at the end of the previous frame, (100, 100), to the last one
  // queued, (130, 90).
  EXPECT_EQ(in.touches()[0].deltaPosition, (Vector2{30, -10})) << "moves of one frame add up";
  Frames(1);
  EXPECT_EQ(phase(0), engine::TouchPhase::Stationary);
  EXPECT_EQ(in.touches()[0].deltaPosition, (Vector2{}));

  // A second finger: the pinch the camera reads.
  in.QueueTouch(1, engine::TouchPhase::Began, {300, 100});
  Frames(1);
  ASSERT_EQ(in.touchCount(), 2);
  in.QueueTouch(0, engine::TouchPhase::Moved, {100, 100});
  in.QueueTouch(1, engine::TouchPhase::Moved, {330, 100});
  Frames(1);
  // Both fingers end at y 100, so the distance is simply 330 - 100 and can be compared exactly.
  EXPECT_EQ(Vector2::Distance(in.touches()[0].position, in.touches()[1].position), 230.0f);
  // A lifted finger stays in the list for one frame with the Ended phase, so readers can notice
  // it, and is gone in the next.
  in.QueueTouch(0, engine::TouchPhase::Ended, {100, 100});
  Frames(1);
  EXPECT_EQ(phase(0), engine::TouchPhase::Ended);
  EXPECT_EQ(phase(1), engine::TouchPhase::Stationary);
  Frames(1);
  ASSERT_EQ(in.touchCount(), 1);
  // The remaining finger has moved up to index 0. Only the finger id identifies a touch across
  // frames, not its index.
  EXPECT_EQ(in.touches()[0].fingerId, 1);
  // A move for a finger that has not begun is dropped and does not create a touch.
  in.QueueTouch(7, engine::TouchPhase::Moved, {1, 1});  // never came down
  Frames(1);
  EXPECT_EQ(in.touchCount(), 1);
}

TEST_F(Taps, TheMouseGivesEachFrameItsButtonChangesAndItsAxes) {
  auto& in = eng->input();
  in.QueueMouseButton(0, true);
  in.QueueMouseMove({3, 4});
  in.QueueMouseMove({1, -2});
  in.QueueMouseScroll(0.5f);
  Frames(1);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.GetAxis("Mouse X"), 4.0f) << "moves of one frame add up";
  EXPECT_EQ(in.GetAxis("Mouse Y"), 2.0f);
  EXPECT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.5f);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
  // No news: held, no change, no movement.
  in.QueueMouseButton(0, true);  // already down
  Frames(1);
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
  in.QueueMouseButton(0, false);
  Frames(1);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  // A click inside one frame: down and up both, and not held after it.
  in.QueueMouseButton(1, true);
  in.QueueMouseButton(1, false);
  // A press of this button number is tolerated but does not register as held.
  in.QueueMouseButton(9, true);
  Frames(1);
  EXPECT_TRUE(in.GetMouseButtonDown(1) && in.GetMouseButtonUp(1));
  EXPECT_FALSE(in.GetMouseButton(1));
  // Button 0 was released a frame earlier, and the button-up flag lasts for one frame.
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(9));
}

}  // namespace
