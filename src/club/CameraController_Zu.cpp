/*
 * Turns gesture callbacks into movement of a camera rig and a change of orthographic size. Load
 * supplies the pan boxes and the rig node, then Awake puts a touch controller on the same node and
 * hands it closures that lead back here. Pan and zoom both stop early unless the main game screen
 * is the current UI.
 */
#include "club/CameraController_Zu.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "club/CameraManager.h"
#include "club/ChapterManager.h"
#include "engine/render/Camera.h"
#include "ui/UIManager.h"

namespace {
// Anything but an array of at least three entries yields the default vector.
engine::Vector3 ReadVector(const nlohmann::json& j) {
  engine::Vector3 v;
  if (j.is_array() && j.size() >= 3) v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return v;
}
}  // namespace

CameraController_Zu::CameraController_Zu() { SetDefaults(); }

void CameraController_Zu::SetDefaults() {
  m_scaleMultiple = 1;
  m_moveMultiple = 0.5f;
  m_minFieldOfView = 6;
  m_maxFieldOfView = 8;
}

void CameraController_Zu::Load(const nlohmann::json& fields) {
  // A missing "areas" key keeps the present list; a present array replaces it whole.
  if (auto it = fields.find("areas"); it != fields.end() && it->is_array()) {
    areas.clear();
    for (const auto& a : *it) {
      Area area;
      if (auto n = a.find("name"); n != a.end() && n->is_string()) area.name = n->get<std::string>();
      if (auto n = a.find("minDir"); n != a.end()) area.minDir = ReadVector(*n);
      if (auto n = a.find("maxDir"); n != a.end()) area.maxDir = ReadVector(*n);
      areas.push_back(area);
    }
  }
  ReadNodeRef(moveObj, fields, "moveObj");
}

void CameraController_Zu::Awake() {
  // Set again here: the template does not choose these.
  SetDefaults();
  auto* controller = node()->GetComponent<CameraManager::TouchController>();
  if (!controller) controller = node()->AddComponent<CameraManager::TouchController>();
  m_controller = controller;
  // The closures resolve this Ref on each call, so a callback that outlives the component does
  // nothing.
  engine::Ref<CameraController_Zu> self = ref<CameraController_Zu>();
  controller->Init([self] { if (auto* c = self.get()) c->OnBeginCallback(); },
                   [self](engine::Vector2 d) { if (auto* c = self.get()) c->OnMoveCallback(d); },
                   [self](float s) { if (auto* c = self.get()) c->OnScaleCallback(s); },
                   [self] { if (auto* c = self.get()) c->OnUpdateCallback(); },
                   [self] { if (auto* c = self.get()) c->OnEndCallback(); });
}

engine::Camera* CameraController_Zu::GetCamera() {
  if (!camera) camera = node()->GetComponent<engine::Camera>();
  return camera;
}

void CameraController_Zu::RefreshPosition() {
  engine::Node* rig = moveObj.get();
  if (!rig) return;
  rig->SetPosition({0, 0, 0});
  rig->SetRotation(engine::Quaternion::Euler(0, -45, 0));
}

const CameraController_Zu::Area* CameraController_Zu::GetAreaItem() {
  // Refreshed on each lookup, so a chapter switch changes the box at the next pan.
  curId = ChapterManager::inst()->GetCurChapterID();
  for (const Area& a : areas)
    if (a.name == curId) return &a;
  return areas.empty() ? nullptr : &areas.front();
}

bool CameraController_Zu::MainScreenOnTop() const { return UIManager::inst()->CurUIType() == UIType::UIGame; }

void CameraController_Zu::OnMoveCallback(engine::Vector2 direction) {
  if (!MainScreenOnTop()) return;
  engine::Node* rig = moveObj.get();
  if (!rig) return;
  // The minus sign moves the rig against the finger: at 0.5, a direction of (2, 0) becomes (-1,
  // 0). The rig's rotation then turns screen axes into ground axes, with screen y going to z.
  const engine::Vector2 v = direction * -m_moveMultiple;
  engine::Vector3 p = rig->position() + rig->rotation().Rotate({v.x, 0, v.y});
  // No box for the club: the pan is left unclamped.
  if (const Area* area = GetAreaItem()) {
    // std::clamp needs its upper bound to be no lower than its lower one. A box with min 4 and max
    // 1 therefore pins x to 4.
    p.x = std::clamp(p.x, area->minDir.x, std::max(area->minDir.x, area->maxDir.x));
    p.z = std::clamp(p.z, area->minDir.z, std::max(area->minDir.z, area->maxDir.z));
  }
  p.y = 0;
  rig->SetPosition(p);
}

void CameraController_Zu::OnScaleCallback(float distance) {
  if (!MainScreenOnTop()) return;
  engine::Camera* cam = GetCamera();
  if (!cam) return;
  // A positive distance shrinks the view, which zooms in: size 7 with distance 0.5 becomes 6.5.
  // The field-of-view limits bound the orthographic size here.
  cam->orthographicSize = std::clamp(cam->orthographicSize - m_scaleMultiple * distance, m_minFieldOfView, m_maxFieldOfView);
}
