#pragma once
// A camera: orthographic (the club view) or perspective, looking along its
// node's +z. Screen points are pixels from the bottom-left corner of the
// screen (Input::screenSize).
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

class Camera : public Component {
 public:
  // Fields: "orthographic", "orthographicSize", "fieldOfView", "nearClipPlane", "farClipPlane", "depth".
  void Load(const nlohmann::json& fields) override;
  void Awake() override;

  bool orthographic = true;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // the main camera is the active one of greatest depth

  float aspect() const;
  Ray ScreenPointToRay(Vector2 screen) const;
  // screen.z: distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // z of the answer: distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;

  static Camera* Main(Engine& engine);
};

}  // namespace engine
