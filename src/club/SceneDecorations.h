#pragma once
// Small scene components with no part in the economy: a billboard that faces
// its camera, an animator wrapper that relays animation events, and the
// layout markers authors put on chapter and device objects.
#include <string>

#include "engine/Node.h"
#include "runtime/Handler.h"

namespace engine {
class Animator;
}

class LookAtToCamera : public engine::Component {
 public:
  // Fields: "targetCamera": node path.
  void Load(const nlohmann::json& fields) override;
  void Update() override;
  engine::NodeRef targetCamera;
};

class Animator_Zu : public engine::Component {
 public:
  engine::Animator* GetAnimator();
  // False when the object has no animator.
  bool SetTrigger(const std::string& triggerName);
  void CallBack_OnComplete_Zu();
  void CallBack_OnUpdate_Zu();
  bool OnMessage(std::string_view method, const std::string& argument) override;

  engine::Animator* animator = nullptr;
  runtime::Handler onComplete;
  runtime::Handler onUpdate;
};

// Layout markers: they only guide authors and do nothing while the game runs.
namespace ZuEditor {
class ChapterChild : public engine::Component {};
class ChapterManager : public engine::Component {};
class DeviceChild : public engine::Component {};
class DeviceChildPosition : public engine::Component {};
class ModelRoot : public engine::Component {};
}  // namespace ZuEditor
