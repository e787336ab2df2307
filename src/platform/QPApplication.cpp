/*
 * Sets up the application object and turns incoming messages into calls and events. Awake names
 * the node and claims a process-wide slot, then configures the frame rate, attaches the sound
 * player and keeps the node across scene loads. OnMessage matches operations by name and answers
 * only on the object held in the slot. The two background and foreground events live in the slot
 * as well, so code can subscribe before an application object exists.
 */
#include "platform/QPApplication.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "platform/QPSound2D.h"

namespace {
struct ApplicationSlot : foundation::SingletonTemplate<ApplicationSlot> {
  engine::Ref<QPApplication> instance;
  QPUtils::VoidEvent didEnterBackground;
  QPUtils::VoidEvent willEnterForeground;
};
}  // namespace

QPApplication* QPApplication::AppInstance() { return ApplicationSlot::inst().instance.get(); }

QPUtils::VoidEvent& QPApplication::onApplicationDidEnterBackground() {
  return ApplicationSlot::inst().didEnterBackground;
}
QPUtils::VoidEvent& QPApplication::onApplicationWillEnterForeground() {
  return ApplicationSlot::inst().willEnterForeground;
}

void QPApplication::Awake() {
  node()->SetName(kObjectName);
  SuperOnAwake();
}

void QPApplication::SuperOnAwake() {
  auto& slot = ApplicationSlot::inst();
  // Thrown so that a subclass's start-up stops here too; the engine logs it.
  if (slot.instance && slot.instance.get() != this)
    throw std::runtime_error("VKLibrary: There can be only one instance for QPApplication.");
  // Reached only past the check above, so a rejected object leaves the frame rate alone and adds
  // no second sound player.
  engine().SetTargetFrameRate(60);
  slot.instance = ref<QPApplication>();
  node()->AddComponent<QPSound2D>();
  node()->DontDestroyOnLoad();
}

void QPApplication::LateUpdate() {
  // Releasing Menu does not quit directly: the native side gets the request, and the engine quits
  // when the same action code returns through Native_Callback.
  if (engine().GetKeyUp(engine::Key::Menu)) QPUtils::CallAction_Void(QPUtils::ACTION_VOID_CONFIRM_QUIT, "");
  SuperLateUpdate();
}

bool QPApplication::OnMessage(std::string_view method, const std::string& argument) {
  // A second application object must not answer for the one in charge.
  if (AppInstance() != this) return false;
  if (method == "Native_Callback") {
    Native_Callback(argument);
    return true;
  }
  if (method == "ApplicationDidEnterBackground") {
    ApplicationDidEnterBackground();
    return true;
  }
  if (method == "ApplicationWillEnterForeground") {
    ApplicationWillEnterForeground();
    return true;
  }
  return false;
}

void QPApplication::ApplicationDidEnterBackground() { onApplicationDidEnterBackground().Invoke(); }
void QPApplication::ApplicationWillEnterForeground() { onApplicationWillEnterForeground().Invoke(); }
