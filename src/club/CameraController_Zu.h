#pragma once
// The game camera's pan-and-zoom: one finger pans the rig inside the current
// chapter's box, two fingers zoom, only while the main game screen is on top.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {
class Camera;
}
namespace CameraManager {
class PlatformController;
}

class CameraController_Zu : public engine::Component {
 public:
  struct Area {
    std::string name;
    engine::Vector3 minDir;
    engine::Vector3 maxDir;
  };

  CameraController_Zu();
  // Fields: "areas": [{"name": "chapter:1", "minDir": [x, y, z], "maxDir": [x, y, z]}], "moveObj": node path.
  void Load(const nlohmann::json& fields) override;
  void Awake() override;

  void RefreshPosition();
  // The current chapter's box, else the first; null when there are none.
  const Area* GetAreaItem();
  engine::Camera* GetCamera();
  engine::Node* MoveObj() const { return moveObj.get(); }

  void OnBeginCallback() {}
  void OnMoveCallback(engine::Vector2 direction);
  void OnScaleCallback(float distance);
  void OnUpdateCallback() {}
  void OnEndCallback() {}

  CameraManager::PlatformController* m_controller = nullptr;
  std::string curId;
  std::vector<Area> areas;
  float m_scaleMultiple = 1;
  float m_moveMultiple = 0.5f;
  float m_minFieldOfView = 6;
  float m_maxFieldOfView = 8;
  engine::Camera* camera = nullptr;
  engine::NodeRef moveObj;

 private:
  void SetDefaults();
  bool MainScreenOnTop() const;
};
