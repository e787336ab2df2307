/*
 * Registers the club's components with the engine, each as a name and a factory, and then
 * registers the club's sights. The names are plain text that content refers to, so renaming a
 * class here must not change its string.
 */
#include "club/ClubComponents.h"

#include "club/AutoShowCurrentQueueNumber.h"
#include "club/CameraManager.h"
#include "club/CarAutomaticMove.h"
#include "club/ClubSights.h"
#include "club/EffectControl_Device.h"
#include "club/SceneDecorations.h"
#include "club/TestTools.h"
#include "club/TriggerCompent.h"
#include "engine/Engine.h"

namespace {
// The factory captures nothing and builds a fresh T on every call, so instances share no state
// through it.
template <class T>
void Add(engine::Engine& engine, const char* name) {
  engine.RegisterComponent(name, [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterClubComponents(engine::Engine& engine) {
  Add<TriggerCompent>(engine, "TriggerCompent");
  Add<AutoShowCurrentQueueNumber>(engine, "AutoShowCurrentQueueNumber");
  Add<CarAutomaticMove>(engine, "CarAutomaticMove");
  Add<EffectControl_Device>(engine, "EffectControl_Device");
  Add<LookAtToCamera>(engine, "LookAtToCamera");
  Add<Animator_Zu>(engine, "Animator_Zu");
  Add<CameraManager::TouchController>(engine, "TouchController");
  Add<ZuEditor::ChapterChild>(engine, "ChapterChild");
  // The registered name differs from the class name, which the club's own ChapterManager also
  // bears.
  Add<ZuEditor::ChapterManager>(engine, "ZuEditorChapterManager");
  Add<ZuEditor::DeviceChild>(engine, "DeviceChild");
  Add<ZuEditor::DeviceChildPosition>(engine, "DeviceChildPosition");
  Add<ZuEditor::ModelRoot>(engine, "ModelRoot");
  Add<TestAnimator>(engine, "TestAnimator");
  Add<TestAnimatotManager>(engine, "TestAnimatotManager");
  Add<TestCamera>(engine, "TestCamera");
  RegisterClubSights();
}
