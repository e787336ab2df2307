#pragma once
// A navigation agent: walks its node in a straight line at constant ground
// speed to an accepted destination, turning towards where it walks at its
// angular speed. Moved at the Navigation stage of the frame, after the
// pre-update hooks. radius and obstacleAvoidance are kept as authored; agents
// do not avoid one another.
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

class NavAgent : public Component {
 public:
  // Fields: "agentTypeID", "speed", "angularSpeed", "radius", "obstacleAvoidance", "stoppingDistance".
  void Load(const nlohmann::json& fields) override;
  void Awake() override;

  // Accepts a destination on an active surface of the agent's type; a refused
  // one changes nothing (a walk under way goes on).
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  // Moves the node at once to a point on a surface of its type, dropping the
  // walk; the stopped flag stays as it was. False (nothing moves) off every surface.
  bool Warp(Vector3 position);
  void ResetPath() { hasPath_ = false; }
  // Ground distance left to the destination (0 without a walk).
  float remainingDistance() const;
  Vector3 velocity() const { return velocity_; }

  bool isStopped = false;
  int agentTypeID = 0;
  float speed = 3.5f;          // units per second, on the ground
  float angularSpeed = 120.0f;  // degrees per second
  float radius = 0.5f;
  bool obstacleAvoidance = true;
  float stoppingDistance = 0;
  bool updateRotation = true;

  // The Navigation stage, for this agent.
  void Step(float dt);

 private:
  Vector3 destination_;
  Vector3 velocity_;
  bool hasPath_ = false;
};

}  // namespace engine
