/*
 * Walks agents over flat surfaces frame by frame and checks arrival, refused destinations, warps,
 * turning and the hooks that run before movement. The fixture lays one floor and puts a walker of
 * the matching agent type on it; tests give a destination, step frames and compare the node's
 * position. Hooks run ahead of the agents in a frame, so they see where the previous frame left
 * them. Expected positions follow from speed times frame time, with a default frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../ClubEngineFixture.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"

namespace {

using engine::NavAgent;
using engine::NavSurface;
using engine::Vector3;

class Navigation : public engine_test::EngineOnly {
 protected:
  void SetUp() override {
    EngineOnly::SetUp();
    // Centred on the origin, the floor ends at 10 on either side along x and z. Its type has to
    // equal the walker's, or no destination on it would be accepted.
    floor = AddSurface("Floor", 3, {0, 0, 0}, {20, 0, 20});
    agentNode = eng->CreateNode("Walker");
    agent = agentNode->AddComponent<NavAgent>();
    agent->agentTypeID = 3;
    agent->speed = 2;
  }
  NavSurface* AddSurface(const std::string& name, int type, Vector3 at, Vector3 size) {
    engine::Node* n = eng->CreateNode(name);
    n->localPosition = at;
    auto* s = n->AddComponent<NavSurface>();
    s->agentTypeID = type;
    // A single area whose centre is the node's own origin, so moving or turning the node moves the
    // walkable ground with it.
    s->areas = {{{}, size}};
    return s;
  }
  NavSurface* floor = nullptr;
  engine::Node* agentNode = nullptr;
  NavAgent* agent = nullptr;
};

TEST_F(Navigation, WalksAStraightLineAtConstantGroundSpeedAndStopsOnTheDestination) {
  ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
  Frames(30);  // half a second at 2 units per second
  EXPECT_NEAR(agentNode->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(agent->remainingDistance(), 3.0f, 1e-4f);
  // These frames could cover 3.33 units with only 3 left. The exact comparison below shows that
  // the last step is cut to land on the destination.
  Frames(100);
  EXPECT_EQ(agentNode->position(), (Vector3{4, 0, 0}));
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  Frames(10);
  EXPECT_EQ(agentNode->position(), (Vector3{4, 0, 0}));
}

TEST_F(Navigation, GroundDistanceDecidesArrivalSoHeightAloneNeverDelaysIt) {
  // The destination lies above the start: no ground to cover, arrival at once.
  agentNode->localPosition = {2, 0, 2};
  // A target 5 above the floor is accepted, so being on a surface is judged by x and z, not by
  // height.
  ASSERT_TRUE(agent->SetDestination({2, 5, 2}));
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  // Climbing while walking: height follows ground progress.
  ASSERT_TRUE(agent->SetDestination({6, 2, 2}));
  // One second at speed 2 covers 2 of the 4 ground units, so the agent has also climbed half of
  // the 2 units of height.
  Frames(60);
  EXPECT_NEAR(agentNode->position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(agentNode->position().y, 1.0f, 1e-4f);
}

TEST_F(Navigation, ADestinationOffEveryActiveSurfaceOfTheTypeIsRefusedAndTheWalkGoesOn) {
  NavSurface* other = AddSurface("OtherType", 4, {30, 0, 0}, {10, 0, 10});
  NavSurface* hidden = AddSurface("Hidden", 3, {-30, 0, 0}, {10, 0, 10});
  hidden->node()->SetActive(false);
  NavSurface* disabled = AddSurface("Disabled", 3, {0, 0, 30}, {10, 0, 10});
  disabled->SetEnabled(false);
  (void)other;
  // Starts a walk that the refusals below must leave alone: a refused call returns false and keeps
  // the earlier destination.
  ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
  struct Case {
    const char* what;
    Vector3 target;
  };
  const Case refused[] = {
      {"off every surface", {50, 0, 50}},
      {"on a surface of another agent type", {30, 0, 0}},
      {"on an inactive surface", {-30, 0, 0}},
      {"on a disabled surface", {0, 0, 30}},
      {"just past the edge", {10.01f, 0, 0}},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(agent->SetDestination(c.target)) << c.what;
    EXPECT_EQ(agent->destination(), (Vector3{5, 0, 5})) << c.what;
  }
  EXPECT_TRUE(agent->SetDestination({10, 0, -10})) << "the edge itself is on the surface";
  // The type is read when a destination is set, so the target refused above as belonging to
  // another type is now accepted.
  agent->agentTypeID = 4;
  EXPECT_TRUE(agent->SetDestination({30, 0, 0})) << "the new agent type walks the other surface";
}

TEST_F(Navigation, ARotatedAndMovedSurfaceTakesPointsInItsOwnGround) {
  NavSurface* turned = AddSurface("Turned", 7, {100, 3, 0}, {10, 0, 2});
  // The quarter turn swings the 10-unit side from x to z. The ground then reaches 5 along z and 1
  // along x from (100, 0), so 4.5 along z is on it and 4.5 along x is not.
  turned->node()->localRotation = engine::Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(eng->navigation().IsWalkable({100, 0, 4.5f}, 7));
  EXPECT_FALSE(eng->navigation().IsWalkable({104.5f, 0, 0}, 7));
}

TEST_F(Navigation, StoppedAgentsStandAndWarpKeepsTheStoppedFlag) {
  ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
  // Stopping after the destination is set holds the agent in place although it has somewhere to
  // go.
  agent->isStopped = true;
  Frames(30);
  EXPECT_EQ(agentNode->position(), (Vector3{}));

  // A warp moves the node at once, with no frame in between, and leaves the flag as it was whether
  // set or clear.
  EXPECT_TRUE(agent->Warp({-3, 0, 3}));
  EXPECT_EQ(agentNode->position(), (Vector3{-3, 0, 3}));
  EXPECT_TRUE(agent->isStopped);
  EXPECT_FALSE(agent->hasPath()) << "a warp drops the walk";

  agent->isStopped = false;
  EXPECT_TRUE(agent->Warp({1, 0, 1}));
  EXPECT_FALSE(agent->isStopped);
  Frames(10);
  EXPECT_EQ(agentNode->position(), (Vector3{1, 0, 1})) << "no walk resumes after a warp";

  // A warp to a point off the ground is refused and the agent stays where it is.
  EXPECT_FALSE(agent->Warp({99, 0, 99}));
  EXPECT_EQ(agentNode->position(), (Vector3{1, 0, 1}));
}

TEST_F(Navigation, AgentsTurnTowardsTheirWalkAtTheirAngularSpeed) {
  agent->angularSpeed = 90;
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));  // due +x: a quarter turn from +z
  Frames(30);
  auto yaw = [&] {
    // Turns the forward axis by the node's rotation and measures its angle from +z towards +x, so
    // 0 faces +z and 90 faces +x.
    const Vector3 f = agentNode->rotation().Rotate({0, 0, 1});
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
  };
  EXPECT_NEAR(yaw(), 45.0f, 0.05f);
  // Another second at 90 degrees per second would reach 135, but the turn ends on the walking
  // direction.
  Frames(60);
  EXPECT_NEAR(yaw(), 90.0f, 0.05f);
}

TEST_F(Navigation, PreUpdateHooksRunBeforeAgentsMoveAndSurviveRemovalsDuringTheirPass) {
  std::vector<std::string> calls;
  // Sized before any hook is added, because the hooks hold this vector by reference and look ids
  // up by index while they run.
  std::vector<std::uint64_t> ids(5);
  auto& nav = eng->navigation();
  for (int i = 0; i < 5; ++i)
    ids[static_cast<std::size_t>(i)] = nav.AddPreUpdate([&, i] {
      calls.push_back(std::to_string(i));
      if (i == 1) {  // removes a later hook and itself, as a student that ends its visit does
        // Hook 3 has not had its turn yet, so it must not be called in this pass, while 2 and 4
        // must not be skipped because of the removals. The hook added here waits for the next
        // pass.
        nav.RemovePreUpdate(ids[3]);
        nav.RemovePreUpdate(ids[1]);
        nav.AddPreUpdate([&] { calls.push_back("late"); });
      }
    });
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"0", "1", "2", "4"}));
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"0", "2", "4", "late"}));

  // The hook sees the position of the previous frame's movement.
  std::vector<float> seen;
  nav.AddPreUpdate([&] { seen.push_back(agentNode->position().x); });
  ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
  // Each half-second frame moves the agent by 1. The hook reads 0 before the first move and 1
  // before the second.
  Frames(2, 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(Navigation, AnArrivalHookThatDestroysItsAgentLeavesTheOthersWalking) {
  // The game's arrival test: ground distance at most 0.1 ends the walk.
  std::vector<NavAgent*> agents;
  std::vector<std::uint64_t> hooks;
  int arrivals = 0;
  for (int i = 0; i < 3; ++i) {
    engine::Node* n = eng->CreateNode("A" + std::to_string(i));
    auto* a = n->AddComponent<NavAgent>();
    a->agentTypeID = 3;
    // Speeds of 1, 2 and 3 spread the arrivals over different frames. The slowest needs 2.9 s to
    // come within 0.1, and 200 frames give about 3.3 s.
    a->speed = 1.0f + static_cast<float>(i);
    ASSERT_TRUE(a->SetDestination({3, 0, 0}));
    agents.push_back(a);
  }
  for (int i = 0; i < 3; ++i) {
    // Captures a reference object instead of a bare pointer, so the hook can test whether the
    // agent still exists before using it.
    engine::Ref<NavAgent> self = agents[static_cast<std::size_t>(i)]->ref<NavAgent>();
    hooks.push_back(eng->navigation().AddPreUpdate([&, self, i] {
      NavAgent* a = self.get();
      if (!a || a->isStopped) return;
      Vector3 p = a->node()->position(), d = a->destination();
      // Flattens both points so that a difference in height cannot hold up the arrival.
      p.y = d.y = 0;
      if (Vector3::Distance(p, d) > 0.1f) return;
      a->isStopped = true;
      ++arrivals;
      // The hook removes itself while it is running. Its id is already in the vector by then,
      // because no frame runs until all the hooks are added.
      eng->navigation().RemovePreUpdate(hooks[static_cast<std::size_t>(i)]);
      eng->Destroy(a->node());
    }));
  }
  Frames(200);
  EXPECT_EQ(arrivals, 3);
  EXPECT_EQ(eng->navigation().PreUpdateCount(), 0u);
  EXPECT_EQ(eng->navigation().AgentCount(), 1u) << "only the test's own walker is left";
}

}  // namespace
