/*
 * Places a new student at the start position and decides its route: with an idle device it walks
 * through the start door and on to MoveEnter, otherwise it joins the queue.
 */
#include "club/StartState.h"

#include "club/ChapterManager.h"
#include "club/ChargesControl.h"
#include "club/ChargesManager.h"
#include "club/ConsumerControl.h"
#include "foundation/CommonEnum.h"

namespace Consumer {

void StartState::Enter(ConsumerControl& student) {
  consumerControl = student.self();
  student.PlayAnim(FileName::runAnimName_Consumer);
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  startPosition = chapter ? chapter->GetStartPosition() : engine::Vector3();
  SetPosition(startPosition);
  ChargesControl* device = ChargesManager::inst().GetIdleControl();
  if (!device) {
    student.TransState(ConsumerStateType::Queue);
    // The student is already in another state here, so nothing more may be set up for this one.
    return;
  }
  student.deviceControl = device;
  targetPosition = chapter ? chapter->GetStartDoorPosition() : engine::Vector3();
  // The device is claimed before the walk begins, not on arrival, and deviceControl carries the
  // choice over to MoveEnter.
  ChargesManager::inst().UseChargesControl(device->soleID);
  std::weak_ptr<ConsumerControl> weak = student.self();
  student.Move(targetPosition, [weak] {
    if (auto s = weak.lock()) s->TransState(ConsumerStateType::MoveEnter);
  });
}

void StartState::ResetTargetPosition() {
  ConsumerControl* s = student();
  if (!s) return;
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  targetPosition = chapter ? chapter->GetStartDoorPosition() : engine::Vector3();
  std::weak_ptr<ConsumerControl> weak = s->self();
  // The new walk needs its own arrival step, or the student would stop at the door.
  s->Move(targetPosition, [weak] {
    if (auto st = weak.lock()) st->TransState(ConsumerStateType::MoveEnter);
  });
}

}  // namespace Consumer
