/*
 * Keeps a student in the chapter's queue: Enter joins it, RefreshTargetPosition walks to a given
 * place, and Dequeue hands over to MoveEnter.
 */
#include "club/QueueState.h"

#include "club/ChapterManager.h"
#include "club/ConsumerControl.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "foundation/CommonEnum.h"

namespace Consumer {

void QueueState::Enter(ConsumerControl& student) {
  consumerControl = student.self();
  // shared_from_this needs this state to be owned by a shared_ptr already.
  if (ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl())
    queuePosition = chapter->Enqueue(shared_from_this());
}

void QueueState::RefreshTargetPosition(engine::Vector3 p, engine::Quaternion r) {
  const engine::Vector3 d = p - targetPosition;
  // Compares the squared distance, so moves shorter than 0.00001 units are ignored and do not
  // restart the walk.
  if (engine::Vector3::Dot(d, d) < 1e-10f) return;
  targetPosition = p;
  ConsumerControl* s = student();
  if (!s) {
    engine::Log::Info("consumerControl is null !");
    return;
  }
  std::weak_ptr<ConsumerControl> weak = s->self();
  // The idle animation, the turn and the label wait for arrival, so a student still walking is not
  // counted yet.
  s->Move(p, [weak, r] {
    auto st = weak.lock();
    if (!st) return;
    st->PlayAnim(FileName::idleAnimaName_Consumer);
    if (engine::Node* n = st->model()) n->SetRotation(r);
    if (ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl())
      chapter->AddShowQueueNumber(st->soleID);
  });
}

void QueueState::InitQueuePosition() { SetPosition(queuePosition); }

void QueueState::Dequeue() {
  ConsumerControl* s = student();
  if (!s) return;
  if (ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl())
    chapter->RemoveShowQueueNumber(s->soleID);
  s->TransState(ConsumerStateType::MoveEnter);
}

}  // namespace Consumer
