/*
 * Takes a student out of the club in two walks, first to the exit door and then to an end point,
 * and removes it there. Each walk carries the next step as its arrival callback, and the last
 * step, Leave, calls Exit on the current state, which does the removal.
 */
#include "club/MoveEnd.h"

#include "club/ChapterManager.h"
#include "club/ConsumerControl.h"
#include "club/ConsumerManager.h"
#include "engine/nav/NavAgent.h"

namespace Consumer {

namespace {
void WalkThen(ConsumerControl& s, engine::Vector3 target, std::function<void(ConsumerControl&)> then) {
  // A weak reference lets the walk outlive the student: on arrival the next step runs only if the
  // student still exists.
  std::weak_ptr<ConsumerControl> weak = s.self();
  s.Move(target, [weak, then] {
    if (auto st = weak.lock()) then(*st);
  });
}
// The exit removes the student, and with it this state: hold both until it returns.
void Leave(ConsumerControl& s) {
  auto keepStudent = s.self();
  auto keepState = s.StateShared(ConsumerStateType::MoveEnd);
  if (ConsumerStateBase* state = s.CurState()) state->Exit();
}
}  // namespace

void MoveEnd::Enter(ConsumerControl& student) {
  consumerControl = student.self();
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  // The next student is called from the queue before this one starts walking, not after it has
  // left.
  if (chapter) chapter->Dequeue();
  const engine::Vector3 door = chapter ? chapter->GetEndDoorPosition() : engine::Vector3();
  WalkThen(student, door, [](ConsumerControl& s) {
    if (engine::NavAgent* nav = s.agent()) nav->obstacleAvoidance = false;
    if (auto* state = s.State<MoveEnd>(ConsumerStateType::MoveEnd)) state->WalkToEnd(s);
  });
}

// Without end points the visit ends at the exit door, so no student stays behind.
void MoveEnd::WalkToEnd(ConsumerControl& student) {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  const std::vector<engine::Vector3>* ends = chapter ? chapter->GetEndPositions() : nullptr;
  if (!ends || ends->empty()) {
    Leave(student);
    return;
  }
  WalkThen(student, ends->front(), Leave);
}

void MoveEnd::Exit() {
  ConsumerControl* s = student();
  // Reset before the removal, so a second Exit finds no student and returns.
  consumerControl.reset();
  if (!s) return;
  // The ID is copied because the removal can destroy the student that owns the string.
  const std::string id = s->uid;
  ConsumerManager::inst()->RemoveConsumerState(id);
}

void MoveEnd::ResetTargetPosition() {
  // Goes straight to the end point, even if the door had not been reached yet.
  if (ConsumerControl* s = student()) WalkToEnd(*s);
}

void MoveEnd::RefreshTargetPosition(engine::Vector3 p, engine::Quaternion) {
  if (ConsumerControl* s = student()) WalkThen(*s, p, Leave);
}

}  // namespace Consumer
