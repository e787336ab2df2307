/*
 * Keeps the training devices in one list per chapter and serves most requests from the list of the
 * current chapter. CreateAndShow is the only place that makes devices: scene switches and unlocks
 * both go through it, and it then shows one chapter's devices and hides the rest. Taking a device
 * is two steps, since GetIdleControl only picks one and UseChargesControl marks it busy. Devices
 * are looked up by their slot index as text, while the emoji bookkeeping in inShowEmoji uses
 * soleID.
 */
#include "club/ChargesManager.h"

#include <cmath>

#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "tables/ConfigManager.h"

void ChargesManager::Init() {}

// Creates the container again whenever the stored reference no longer yields a node, so callers
// need not keep the pointer.
engine::Node* ChargesManager::GetObjectParent() {
  if (engine::Node* n = objectParent.get()) return n;
  engine::Node* n = engine::Engine::Current().CreateNode(objectParentName);
  n->ResetTransform();
  objectParent = n->ref();
  return n;
}

// Null means the chapter was never set up; an empty list means it was set up with no devices. The
// pointer reaches into chargesControlDic, so adding another chapter can invalidate it.
ChargesManager::DeviceList* ChargesManager::Devices(const std::string& chapterID) {
  for (auto& [id, devices] : chargesControlDic)
    if (id == chapterID) return &devices;
  return nullptr;
}

// The layout comes from the current chapter's model, but the devices are filed under chapterID, so
// both must mean the same chapter.
void ChargesManager::CreateAndShow(const std::string& chapterID, std::int32_t deviceCount) {
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  const ChapterDate::ChapterInfo* info = nullptr;
  if (!chapter || !ConfigManager::inst().GetChapterDateItem(chapter->CurChapterModelID(), info)) {
    engine::Log::Info("charges refresh Control failed !!!");
    return;
  }
  DeviceList* devices = Devices(chapterID);
  if (!devices) {
    chargesControlDic.emplace_back(chapterID, DeviceList());
    devices = &chargesControlDic.back().second;
  }
  // A negative count becomes 0 before the cast; -1 cast directly would turn into a huge number and
  // create every slot.
  const std::size_t count = deviceCount > 0 ? static_cast<std::size_t>(deviceCount) : 0;
  // With 5 slots, a count of 3 and devices for the first two, only the third is created. A smaller
  // count later removes nothing.
  for (std::size_t i = 0; i < info->deviceInfos.size() && i < count; ++i) {
    const ChapterDate::ObjectData& slot = info->deviceInfos[i];
    const std::string key = std::to_string(slot.index);
    bool have = false;
    for (const auto& [k, d] : *devices) have = have || k == key;
    // Held by unique_ptr, so pointers to devices handed out earlier stay valid when the list
    // grows.
    if (!have) devices->emplace_back(key, std::make_unique<ChargesControl>(chapterID, slot));
  }
  for (auto& [id, list] : chargesControlDic)
    for (auto& [key, device] : list) device->SetActive(id == chapterID);
}

void ChargesManager::SwitchScene(const std::string& chapterID, std::int32_t deviceCount) {
  CreateAndShow(chapterID, deviceCount);
}

// deviceCount is the total to have after the unlock, not the number of new devices.
void ChargesManager::OnUnlockDevice(const std::string& chapterID, std::int32_t deviceCount) {
  CreateAndShow(chapterID, deviceCount);
}

bool ChargesManager::OnUpgradeDevice(const std::string& chapterID, std::int32_t deviceIndex) {
  ChargesControl* device = nullptr;
  if (!GetChargesControl(chapterID, std::to_string(deviceIndex), device)) {
    engine::Log::Info("not get duration time ! <chapterID:" + chapterID + "> <deviceIndex: " + std::to_string(deviceIndex) +
                      "> ");
    return false;
  }
  return device->OnUpgrade();
}

void ChargesManager::RefreshDevicePosition(const std::string& chapterID, const std::string& curChapterModelID) {
  DeviceList* devices = Devices(chapterID);
  if (!devices || devices->empty()) return;
  const ChapterDate::ChapterInfo* info = nullptr;
  if (!ConfigManager::inst().GetChapterDateItem(curChapterModelID, info)) {
    engine::Log::Info("配置表找不到！");
    return;
  }
  // A device whose key has no slot in this model stays where it is.
  for (auto& [key, device] : *devices) {
    const ChapterDate::ObjectData* slot = nullptr;
    if (info->TryDeviceItemInfo(key, slot)) device->RefreshPosition(*slot);
  }
}

// The returned pointers are borrowed; the manager keeps ownership.
std::vector<ChargesControl*> ChargesManager::GetIdleControls() {
  std::vector<ChargesControl*> idle;
  DeviceList* devices = Devices(ChapterManager::inst()->GetCurChapterID());
  if (!devices || devices->empty()) {
    engine::Log::Info("还没有加载 设备 !");
    return idle;
  }
  for (auto& [key, device] : *devices)
    if (device->isUnlock && !device->inUse) idle.push_back(device.get());
  return idle;
}

ChargesControl* ChargesManager::GetIdleControl() {
  std::vector<ChargesControl*> idle = GetIdleControls();
  if (idle.empty()) {
    engine::Log::Warning("设备忙碌中！！！");
    return nullptr;
  }
  if (idle.size() == 1) return idle.front();
  // The size serves as the upper bound, so Range must exclude it for the index to stay inside the
  // list.
  return idle[static_cast<std::size_t>(
      engine::Engine::Current().Random().Range(0, static_cast<std::int32_t>(idle.size())))];
}

// The uid is the slot index as text, the same key CreateAndShow stores.
void ChargesManager::UseChargesControl(const std::string& uid) {
  ChargesControl* device = nullptr;
  if (!GetChargesControl(uid, device)) {
    engine::Log::Info("还没有加载 设备 !");
    return;
  }
  device->inUse = true;
}

bool ChargesManager::GetChargesControl(const std::string& chapterID, const std::string& uid, ChargesControl*& curControl) {
  curControl = nullptr;
  if (DeviceList* devices = Devices(chapterID))
    for (auto& [key, device] : *devices)
      if (key == uid) {
        curControl = device.get();
        return true;
      }
  engine::Log::Info("not get charges control !");
  return false;
}

bool ChargesManager::GetChargesControl(const std::string& uid, ChargesControl*& curControl) {
  return GetChargesControl(ChapterManager::inst()->GetCurChapterID(), uid, curControl);
}

void ChargesManager::TouchSpeedUp() {
  DeviceList* devices = Devices(ChapterManager::inst()->GetCurChapterID());
  if (!devices) return;
  for (auto& [key, device] : *devices) device->TouchSpeedUp();
}

void ChargesManager::ShowEmoji() {
  DeviceList* devices = Devices(ChapterManager::inst()->GetCurChapterID());
  if (!devices || devices->empty()) return;
  std::vector<ChargesControl*> candidates;
  for (auto& [key, device] : *devices)
    if (device->isPlayAnimation) candidates.push_back(device.get());
  if (candidates.empty()) return;
  // The limit counts all devices of the chapter, not just those playing, and rounds up: 6 devices
  // allow 1 bubble, 7 allow 2.
  const auto limit = static_cast<std::size_t>(std::ceil(static_cast<float>(devices->size()) / 6.0f));
  if (inShowEmoji.size() >= limit) return;
  std::vector<ChargesControl*> pool;
  for (ChargesControl* d : candidates) {
    bool marked = false;
    for (const std::string& k : inShowEmoji) marked = marked || k == d->soleID;
    if (!marked) pool.push_back(d);
  }
  if (pool.empty()) return;
  ChargesControl* chosen =
      pool[static_cast<std::size_t>(engine::Engine::Current().Random().Range(0, static_cast<std::int32_t>(pool.size())))];
  // Marked before the call, so that a completion that runs at once finds the entry to remove.
  // Added afterwards, it would stay and use up the limit.
  inShowEmoji.push_back(chosen->soleID);
  chosen->ShowEmoji(runtime::Handler::Lambda([this](const runtime::Box& key) {
    for (auto it = inShowEmoji.begin(); it != inShowEmoji.end(); ++it)
      if (*it == key.AsText()) {
        // Erasing invalidates the iterator, so the loop must end here.
        inShowEmoji.erase(it);
        break;
      }
  }));
}

// Only hides the devices; the next CreateAndShow brings its chapter's devices back with their
// state.
void ChargesManager::KillAll() {
  for (auto& [id, list] : chargesControlDic)
    for (auto& [key, device] : list) device->SetActive(false);
}
