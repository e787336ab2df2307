/*
 * Turns the running club into short text lines and tappable targets. RegisterClubSights hands one
 * function per topic to WorldSights, and each function reads the managers afresh and fills the
 * WorldSight it is given. The functions share no state. Several first check that a manager exists,
 * so that looking at the club does not create it, and add nothing when their subject is missing.
 */
#include "club/ClubSights.h"

#include <array>
#include <cstdint>

#include "club/ChapterManager.h"
#include "club/ChargesManager.h"
#include "club/ConsumerControl.h"
#include "club/ConsumerManager.h"
#include "club/EffectManager.h"
#include "club/Item3.h"
#include "club/TriggerCompent.h"
#include "club/TutorControl.h"
#include "club/TutorManager.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "foundation/WorldSights.h"

namespace {

// The chapter on show, without making the manager or logging a miss.
ChapterControl* CurrentChapter() {
  if (!ChapterManager::Exists()) return nullptr;
  ChapterManager& cm = *ChapterManager::inst();
  if (cm.curChapterId.empty()) return nullptr;
  const auto& dic = cm.GetChapterControlDic();
  auto it = dic.find(cm.curChapterId);
  return it == dic.end() ? nullptr : it->second.get();
}

// Lists only devices that are active, so a hidden one leaves no line. A free level 2 device reads
// "device <soleID>: level 2, idle".
void DescribeDevices(foundation::WorldSight& sight) {
  ChapterControl* chapter = CurrentChapter();
  if (!chapter || !ChargesManager::Exists()) return;
  ChargesManager::DeviceList* devices = ChargesManager::inst().Devices(chapter->soleID);
  if (!devices) return;
  for (const auto& [uid, device] : *devices) {
    if (!device || !device->IsActive()) continue;
    std::string line = "device " + device->soleID + ": level " + std::to_string(device->GetLevel());
    if (device->inUse) {
      line += ", busy";
      // The device holds its student weakly, so it can be busy with nobody left to name; the line
      // then ends at "busy".
      if (auto student = device->consumerControl.lock()) line += " with " + student->uid;
    } else {
      line += ", idle";
    }
    sight.lines.push_back(line);
  }
}

void DescribeStudents(foundation::WorldSight& sight) {
  if (!ConsumerManager::Exists()) return;
  using Consumer::ConsumerStateType;
  // This is the order of the printed states, and counts uses the same positions. A state added to
  // the enum must be added here and both array sizes raised, or its students appear in the total
  // alone.
  constexpr std::array<ConsumerStateType, 6> order = {ConsumerStateType::Start,   ConsumerStateType::Queue,
                                                      ConsumerStateType::MoveEnter, ConsumerStateType::Fitness,
                                                      ConsumerStateType::MoveEnd, ConsumerStateType::Default};
  std::array<std::int32_t, 6> counts{};
  std::int32_t total = 0;
  for (const auto& [uid, student] : ConsumerManager::inst()->Consumers()) {
    if (!student || !student->IsAlive()) continue;
    const Consumer::ConsumerStateBase* state = student->CurState();
    // A student without a current state is counted under Default.
    const ConsumerStateType type = state ? state->StateType() : ConsumerStateType::Default;
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i] == type) ++counts[i];
    ++total;
  }
  std::string line = "students " + std::to_string(total);
  // The first state follows a colon and later ones a comma, so counts of 3 and 2 read "students 5:
  // <state> 3, <state> 2". With nobody present the line is just "students 0".
  const char* sep = ": ";
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (!counts[i]) continue;
    line += sep + std::string(Consumer::StateName(order[i])) + " " + std::to_string(counts[i]);
    sep = ", ";
  }
  sight.lines.push_back(line);
}

// As the queue label reads: students standing at their place over the places.
void DescribeQueue(foundation::WorldSight& sight) {
  ChapterControl* chapter = CurrentChapter();
  if (!chapter) return;
  Chapter::AttributeBase* places = chapter->GetAttribute("1");
  // A question mark stands for the maximum when the attribute is missing or holds no value, so the
  // queue line is still written.
  const std::string max = places ? places->GetOtherValue().value.value_or("?") : std::string("?");
  sight.lines.push_back("queue " + chapter->GetCurQueueNumber() + "/" + max);
}

void DescribeVending(foundation::WorldSight& sight) {
  ChapterControl* chapter = CurrentChapter();
  if (!chapter) return;
  // The cast gives null both for a missing attribute and for one of another type; either way the
  // machine is reported as not built.
  auto* item = dynamic_cast<Chapter::Item3*>(chapter->GetAttribute("3"));
  TriggerCompent* trigger = item ? item->threed_Trigger.get() : nullptr;
  // A level above 0 is not enough: the trigger must also be alive, because its node becomes the
  // target below.
  if (!item || item->level <= 0 || !trigger || !trigger->IsAlive()) {
    sight.lines.push_back("vending machine: not built");
    return;
  }
  // The machine counts as full exactly when its trigger accepts a tap. The amount is taken from
  // the bubble's label without its markup and left out when that is empty.
  if (trigger->canOnClick) {
    const std::string amount = trigger->bubbleLabel ? engine::StripRichText(trigger->bubbleLabel->text) : std::string();
    sight.lines.push_back("vending machine: full" + (amount.empty() ? std::string() : ", " + amount + " coins"));
  } else {
    sight.lines.push_back("vending machine: filling");
  }
  // Offered as a target while filling as well as when full.
  sight.targets.emplace_back("vending machine", trigger->node()->ref());
}

// Adds a target but no text line. The floor must be active together with its parents and carry a
// TriggerCompent, otherwise there is nothing to tap.
void DescribeFloor(foundation::WorldSight& sight) {
  ChapterControl* chapter = CurrentChapter();
  if (!chapter) return;
  engine::Node* model = ChapterManager::inst()->CachedModel(chapter->soleID, chapter->CurChapterModelID());
  engine::Node* floor = model ? model->Find(ChapterManager::touchSpeedUp_ModelPath) : nullptr;
  if (floor && floor->activeInHierarchy() && floor->GetComponent<TriggerCompent>())
    sight.targets.emplace_back("floor", floor->ref());
}

// The tutors standing in the club, and at which place of the model.
void DescribeTutors(foundation::WorldSight& sight) {
  if (!TutorManager::Exists()) return;
  for (const auto& tutor : TutorManager::inst().GetControls()) {
    engine::Node* model = tutor ? tutor->transform.get() : nullptr;
    // A tutor whose model was not created yet, or is hidden, is not standing in the club and is
    // skipped.
    if (!model || !model->activeInHierarchy()) continue;
    sight.lines.push_back("tutor " + tutor->soleID + ": level " + std::to_string(tutor->GetLevel()) + ", at " +
                          tutor->positionPath);
  }
}

void DescribeEffects(foundation::WorldSight& sight) {
  if (!EffectManager::Exists()) return;
  // Told by kind, not by the pooled effect's own name; a shown effect is out of its pool.
  auto is = [](const EffectControlBase& e, const char* prefix) { return e.uid.rfind(prefix, 0) == 0; };
  for (const auto& effect : EffectManager::inst().AllEffects()) {
    if (!effect || !effect->IsShown()) continue;
    // The uid's prefix decides the kind, and a uid that matches none of the three is called an
    // emoji. A new kind of effect therefore needs its own test here.
    const char* kind = is(*effect, "ConsumerEffects:")       ? "coin"
                       : is(*effect, "DeviceUnlockEffects:") ? "device unlock"
                       : is(*effect, "TouchSpeedUpEffects:") ? "tap boost"
                                                             : "emoji";
    std::string line = std::string("effect ") + kind;
    // The text is added only when the effect has a label with something in it.
    if (effect->text && !effect->text->text.empty()) line += ": " + engine::StripRichText(effect->text->text);
    sight.lines.push_back(line);
  }
}

}  // namespace

// Functions are handed over, not results, so registering is possible before any manager exists.
void RegisterClubSights() {
  auto& sights = foundation::WorldSights::inst();
  sights.Register("devices", DescribeDevices);
  sights.Register("students", DescribeStudents);
  sights.Register("queue", DescribeQueue);
  sights.Register("vending machine", DescribeVending);
  sights.Register("floor", DescribeFloor);
  sights.Register("tutors", DescribeTutors);
  sights.Register("effects", DescribeEffects);
}
