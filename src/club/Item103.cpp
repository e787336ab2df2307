/*
 * Uses the level itself as the value and turns each successful upgrade into either a new device or
 * a stronger one in the current chapter. It also keeps the price text of the previous level,
 * cached in the same way as the value.
 */
#include "club/Item103.h"

#include "club/ChapterManager.h"
#include "engine/Log.h"

namespace Chapter {

Item103::Item103(const std::string& chapterID, const runtime::Handler& onUpgrade)
    : AttributeBase(CommonEnum::GF_StatusRecordType::Default) {
  Init(103, chapterID, "item103", onUpgrade);
}

const Value& Item103::GetUpgradeNeed() { return MainUpgradeNeed(); }

void Item103::Unlock(const runtime::Handler& callBack) { AttributeBase::Unlock(callBack); }

void Item103::Upgrade(const runtime::Handler& callBack) {
  // The device count read after the level rose would already count the
  // device being bought, and the last one would never appear.
  ChapterControl* before = ChapterManager::inst()->GetCurChapterControl();
  const std::int32_t countBefore = before ? before->GetCurDeviceCount() : 0;
  if (!UpgradeCommon(callBack)) return;
  Report(std::to_string(level));
  ChapterControl* cur = ChapterManager::inst()->GetCurChapterControl();
  if (!cur) return;
  // Below the maximum the upgrade adds a device, otherwise it strengthens one. With a maximum of
  // 6, a count of 5 before the upgrade unlocks the sixth, and a count of 6 goes to UpgradeDevice.
  if (countBefore < cur->GetDeviceMaxCount()) {
    if (!cur->UnlockDevice(level)) engine::Log::Error("解锁设备失败！");
  } else {
    if (!cur->UpgradeDevice(level)) engine::Log::Error("强化设备失败！");
  }
}

const Value& Item103::GetOtherValue() {
  if (otherValue.level != level || !otherValue.value) {
    otherValue.value = std::to_string(level);
    otherValue.level = level;
  }
  return otherValue;
}

const Value& Item103::GetLastUpgradeNeed() {
  // The cache is keyed by level - 1, the level the last purchase started from, so at level 5 it
  // holds the price for level 4.
  if (lastUpgradeNeed.level != level - 1 || !lastUpgradeNeed.value) {
    lastUpgradeNeed.value = MainNeedText(level - 1);
    lastUpgradeNeed.level = level - 1;
  }
  return lastUpgradeNeed;
}

}  // namespace Chapter
