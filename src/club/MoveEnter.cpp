/*
 * Sends a student to a device and hands over to the Fitness state on arrival. Enter records the
 * device's ID in chargesUID, which FitnessState uses to find the device again, so it has to be set
 * before the walk ends.
 */
#include "club/MoveEnter.h"

#include "club/ChargesControl.h"
#include "club/ChargesManager.h"
#include "club/ConsumerControl.h"
#include "engine/Log.h"

namespace Consumer {

namespace {
void WalkToDevice(ConsumerControl& s, engine::Vector3 target) {
  std::weak_ptr<ConsumerControl> weak = s.self();
  s.Move(target, [weak] {
    if (auto st = weak.lock()) st->TransState(ConsumerStateType::Fitness);
  });
}
}  // namespace

void MoveEnter::Enter(ConsumerControl& student) {
  consumerControl = student.self();
  // A device already chosen in StartState is kept; a student coming from the queue gets an idle
  // one here.
  if (!student.deviceControl) student.deviceControl = ChargesManager::inst().GetIdleControl();
  ChargesControl* device = student.deviceControl;
  if (!device) {
    // The queue is released only when a device is idle, so this means the layout lost it.
    engine::Log::Error("<" + student.soleID + "> 没有空闲的设备 !");
    return;
  }
  ChargesManager::inst().UseChargesControl(device->soleID);
  targetPosition = device->GetPosition();
  student.chargesUID = device->soleID;
  WalkToDevice(student, targetPosition);
}

void MoveEnter::ResetTargetPosition() {
  ConsumerControl* s = student();
  if (!s || !s->deviceControl) return;
  // The position is read again, as the device may have moved since Enter.
  targetPosition = s->deviceControl->GetPosition();
  WalkToDevice(*s, targetPosition);
}

}  // namespace Consumer
