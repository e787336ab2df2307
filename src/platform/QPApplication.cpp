#include "platform/QPApplication.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "platform/QPSound2D.h"
#include "platform/QPUtils.h"

namespace {
struct ApplicationSlot : foundation::SingletonTemplate<ApplicationSlot> {
  engine::Ref<QPApplication> instance;
};
}  // namespace

QPApplication* QPApplication::Instance() { return ApplicationSlot::inst().instance.get(); }

void QPApplication::Awake() {
  node()->SetName(kObjectName);
  SuperOnAwake();
}

void QPApplication::SuperOnAwake() {
  auto& slot = ApplicationSlot::inst();
  if (slot.instance && slot.instance.get() != this)
    throw std::runtime_error("VKLibrary: There can be only one instance for QPApplication.");
  engine().SetTargetFrameRate(60);
  slot.instance = ref<QPApplication>();
  node()->AddComponent<QPSound2D>();
  node()->DontDestroyOnLoad();
}

void QPApplication::LateUpdate() {
  if (engine().GetKeyUp(engine::Key::Menu)) QPUtils::CallAction(16, "");
  SuperLateUpdate();
}
