// The waiting queue: students that found no idle device wait at the places of
// the current scene model and are released head first when a device frees up.
// The queue holds its students weakly; one removed while waiting drops out.
#include <algorithm>

#include "club/ChapterControl.h"
#include "club/ChargesManager.h"
#include "club/ConsumerControl.h"
#include "club/QueueState.h"
#include "engine/Log.h"
#include "runtime/NumberText.h"
#include "tables/ConfigManager.h"

namespace {
// Null covers both a model without a layout and a layout without queue points, so callers need a
// single test.
const ChapterDate::PointData* QueuePoints(const std::string& modelID) {
  const ChapterDate::ChapterInfo* info = nullptr;
  const ChapterDate::PointData* points = nullptr;
  if (!ConfigManager::inst().GetChapterDateItem(modelID, info) || !info ||
      !info->TryPointData(ChapterDate::PointType::QueuePosition, points))
    return nullptr;
  return points;
}
}  // namespace

const std::vector<engine::Vector3>* ChapterControl::GetQueuePositions() {
  const std::string id = CurChapterModelID();
  // The list is cached under the model id it was read for, and a change of model makes the ids
  // differ and forces a new read. The returned pointer is to the member, so its contents change on
  // that reload.
  if (!queuePositionLastID.empty() && queuePositionLastID == id) return &queuePositions;
  const ChapterDate::PointData* points = QueuePoints(id);
  if (!points) {
    engine::Log::Info(" " + id + " -- >> not get end Position !!!");
    return nullptr;
  }
  queuePositions = points->GetPositionList();
  queuePositionLastID = id;
  return &queuePositions;
}

const std::vector<engine::Quaternion>* ChapterControl::GetQueueRotations() {
  const std::string id = CurChapterModelID();
  // Rotations keep a last id of their own, because either list may be asked for first after the
  // model changes.
  if (!queueRotationLastID.empty() && queueRotationLastID == id) return &queueRotations;
  const ChapterDate::PointData* points = QueuePoints(id);
  if (!points) {
    engine::Log::Info(" " + id + " -- >> not get queue Rotations !!!");
    return nullptr;
  }
  queueRotations = points->GetRotationList();
  queueRotationLastID = id;
  return &queueRotations;
}

// position is zeroed up front, so a failed call leaves the zero vector. With 4 places, index 3
// succeeds and index 4 returns false.
bool ChapterControl::GetQueueItemPosition(std::int32_t index, engine::Vector3& position) {
  position = engine::Vector3();
  const auto* list = GetQueuePositions();
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) {
    engine::Log::Info("没有<" + std::to_string(index) + ">这个 队列 坐标");
    return false;
  }
  position = (*list)[static_cast<std::size_t>(index)];
  return true;
}

bool ChapterControl::GetQueueItemRotation(std::int32_t index, engine::Quaternion& rotation) {
  // This is what a failed call leaves behind. It is not the identity rotation, so the return value
  // has to be checked before it is used.
  rotation = engine::Quaternion{0, 0, 0, 0};
  const auto* list = GetQueueRotations();
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) {
    engine::Log::Info("没<" + std::to_string(index) + ">有这个位置坐标");
    return false;
  }
  rotation = (*list)[static_cast<std::size_t>(index)];
  return true;
}

std::int32_t ChapterControl::CurCanQueueCount() {
  const auto* list = GetQueuePositions();
  return list ? static_cast<std::int32_t>(list->size()) : 0;
}

// Drops entries whose state has expired or has no student left, and sets curQueueCount to what
// remains. The returned strong pointers match queueActor in order and number, so live[i] belongs
// to place i and stays alive while the caller loops.
std::vector<std::shared_ptr<Consumer::QueueState>> ChapterControl::QueueStates() {
  std::vector<std::shared_ptr<Consumer::QueueState>> live;
  for (auto it = queueActor.begin(); it != queueActor.end();) {
    auto s = it->lock();
    if (s && s->student()) {
      live.push_back(std::move(s));
      ++it;
    } else {
      it = queueActor.erase(it);
    }
  }
  curQueueCount = static_cast<std::int32_t>(queueActor.size());
  return live;
}

// Two limits apply: the number of places in the layout and the number held as text in attribute
// "1". With 6 places, an attribute of 4 and 4 students waiting, 4 < 6 passes the first test but 4
// < 4 fails the second. Text that does not parse refuses the student.
bool ChapterControl::isCanEnqueue() {
  QueueStates();
  if (curQueueCount >= CurCanQueueCount()) return false;
  Chapter::AttributeBase* places = GetAttribute("1");
  const std::string text = places ? places->GetOtherValue().value.value_or("") : std::string();
  std::int32_t usable = 0;
  if (!runtime::TryParseInt32(text, usable)) {
    engine::Log::Info(text + " 转化数值不成功！");
    return false;
  }
  return curQueueCount < usable;
}

engine::Vector3 ChapterControl::Enqueue(const std::shared_ptr<Consumer::QueueState>& state) {
  haveQueueActor = true;
  // Dead entries must go before the new one is appended, since the count gives the place index:
  // with two live students waiting, the newcomer makes it 3 and takes index 2.
  QueueStates();
  queueActor.push_back(state);
  curQueueCount = static_cast<std::int32_t>(queueActor.size());
  engine::Vector3 place;
  if (!GetQueueItemPosition(curQueueCount - 1, place)) {
    engine::Log::Info("获取坐标位置，失败！！！");
    return engine::Vector3();
  }
  RefreshQueue();
  return place;
}

bool ChapterControl::RefreshQueue() {
  if (!haveQueueActor) {
    engine::Log::Info("队列是空的，因此不支持刷新操作！");
    return false;
  }
  const auto live = QueueStates();
  if (curQueueCount <= 0) {
    engine::Log::Info("当前队列中没有学员！");
    return false;
  }
  const auto* positions = GetQueuePositions();
  const auto* rotations = GetQueueRotations();
  for (std::size_t i = 0; i < live.size(); ++i) {
    // Stops at the first place lacking a position or a rotation; students further back get no new
    // target.
    if (!positions || !rotations || i >= positions->size() || i >= rotations->size()) break;
    live[i]->RefreshTargetPosition((*positions)[i], (*rotations)[i]);
  }
  return true;
}

bool ChapterControl::Dequeue() {
  if (!haveQueueActor) return false;
  QueueStates();
  if (curQueueCount <= 0) {
    engine::Log::Info("当前队列中没有学员！");
    return false;
  }
  // The head goes to an idle device; without one it keeps its place and nothing is drawn.
  if (ChargesManager::inst().GetIdleControls().empty()) return false;
  // Locked before the pop, and popped before the head is told to leave, so code run from
  // head->Dequeue already sees the shorter queue. RefreshQueue then moves the rest up one place.
  std::shared_ptr<Consumer::QueueState> head = queueActor.front().lock();
  queueActor.pop_front();
  curQueueCount = static_cast<std::int32_t>(queueActor.size());
  if (head) head->Dequeue();
  RefreshQueue();
  return true;
}

// Acts on the students themselves through ResetPosition, where RefreshQueue hands new targets to
// their queue states.
void ChapterControl::ResetQueue() {
  if (!haveQueueActor) {
    engine::Log::Info("队列是空的，因此不支持刷新操作！");
    return;
  }
  const auto live = QueueStates();
  if (curQueueCount <= 0) {
    engine::Log::Info("当前队列中没有学员！");
    return;
  }
  for (std::size_t i = 0; i < live.size(); ++i) {
    engine::Vector3 p;
    engine::Quaternion r;
    const bool havePlace = GetQueueItemPosition(static_cast<std::int32_t>(i), p);
    const bool haveRotation = GetQueueItemRotation(static_cast<std::int32_t>(i), r);
    if (!havePlace || !haveRotation) break;
    if (ConsumerControl* s = live[i]->student()) s->ResetPosition(p, r);
  }
}
