/*
 * Holds a student on its device for the training time and settles the visit on leaving. Enter
 * links student and device, starts the animation and sets a timer whose end sends the student to
 * MoveEnd; Exit stops that timer, calls Output and breaks the links again. training_ joins the
 * two: Exit undoes only what an Enter that found its device has set up.
 */
#include "club/FitnessState.h"

#include "club/ChapterManager.h"
#include "club/ChargesControl.h"
#include "club/ChargesManager.h"
#include "club/ConsumerControl.h"
#include "club/ConsumerManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/nav/NavAgent.h"
#include "foundation/TimeHelper.h"

namespace Consumer {

void FitnessState::Enter(ConsumerControl& student) {
  consumerControl = student.self();
  training_ = false;
  ChargesControl* device = nullptr;
  // Without a device no timer starts and training_ stays false, so a later Exit pays nothing and
  // releases nothing.
  if (!ChargesManager::inst().GetChargesControl(ChapterManager::inst()->GetCurChapterID(), student.chargesUID, device) ||
      !device) {
    engine::Log::Info("not get duration time !");
    return;
  }
  student.deviceControl = device;
  device->consumerControl = student.self();
  quaternion = device->GetRotate();
  student.ActiveAnimator_Fitness(device->GetCurAnimName().value_or(""), true);
  training_ = true;
  // The timer callback holds the student weakly: if the student is gone when time runs out,
  // nothing happens.
  std::weak_ptr<ConsumerControl> weak = student.self();
  TimeHelper::inst()->PlayTime(student.GetTimerKey(), ConsumerManager::inst()->GetCurUseDeviceTime(),
                               runtime::Handler::Bound(student, [weak](const runtime::Box&) {
                                 if (auto s = weak.lock()) s->TransState(ConsumerStateType::MoveEnd);
                               }));
}

void FitnessState::Update() {
  ConsumerControl* s = student();
  if (!s) return;
  if (engine::Node* n = s->model())
    if (!(n->rotation() == quaternion)) n->SetRotation(quaternion);
}

void FitnessState::Exit() {
  ConsumerControl* s = student();
  if (s && training_) {
    // Cleared before Output runs, so a repeated Exit cannot pay for the same visit twice.
    training_ = false;
    TimeHelper::inst()->StopTime(s->GetTimerKey());
    std::optional<std::string> out;
    s->Output(out);
    ChargesControl* device = s->deviceControl;
    s->ActiveAnimator_Fitness(device ? device->GetCurAnimName().value_or("") : "", false);
    if (device) {
      device->StopUseDevice();
      device->consumerControl.reset();
    }
    s->chargesUID.clear();
    s->deviceControl = nullptr;
  }
  consumerControl.reset();
}

void FitnessState::ResetTargetPosition() {
  ConsumerControl* s = student();
  if (!s || !s->deviceControl) return;
  if (!s->PlaceAt(s->deviceControl->GetPosition())) engine::Log::Error("<" + s->soleID + "> 设备位置不可达 !");
}

}  // namespace Consumer
