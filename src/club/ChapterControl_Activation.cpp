// Starting and stopping a chapter, its device count and the queue label's
// count: what the attributes call. Students, devices and the queue itself
// come with the running scene.
#include <algorithm>

#include "club/ChapterControl.h"
#include "club/Item2.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/EventManager.h"
#include "foundation/TimeHelper.h"
#include "runtime/NumberText.h"
#include "tables/ConfigManager.h"

using runtime::Box;

void ChapterControl::SetActive(bool isOn) {
  CallRecord::Add("ChapterControl.SetActive(" + soleID + "," + (isOn ? "True" : "False") + ")");
  if (isOn) {
    for (const auto& [key, attribute] : GetAttributeInfoDic())
      if (!attribute->isUnlock && attribute->unlockNeedLevel <= GetLevel()) attribute->Unlock();
    return;
  }
  showQueueNumberList.clear();
  TimeHelper::inst()->StopTime(GetTimeKey_InstantiateConsumer());
}

void ChapterControl::OnAttributeUpgrade(const Box& payload) {
  const std::string text = payload.ToString();
  std::int32_t uid = 0;
  if (!runtime::TryParseInt32(text.substr(0, text.find(',')), uid)) return;
  if (uid == 2) TimeHelper::inst()->SetTime(GetTimeKey_InstantiateConsumer(), GetCreateConsumerIntervalTime());
}

float ChapterControl::GetCreateConsumerIntervalTime(const std::optional<std::string>& value) {
  if (!value || value->empty()) {
    auto* item2 = GetAttributeInfoDic().Get<Chapter::Item2>("2");
    return item2 ? item2->GetCreateConsumerIntervalTime() : 0.0f;
  }
  float seconds = 0;
  if (!runtime::TryParseFloat(*value, seconds)) {
    engine::Log::Info(" attribute 2  <" + *value + ">");
    return 0.0f;
  }
  return seconds;
}

std::int32_t ChapterControl::GetInitDeviceCount() {
  if (initDeviceCount == 0) ConfigManager::inst().GetChapterInitDeviceUnlockCount(soleID, initDeviceCount);
  return initDeviceCount;
}

std::int32_t ChapterControl::GetDeviceMaxCount() {
  if (deviceMaxCount == 0) ConfigManager::inst().GetChapterDeviceMaxCount(soleID, deviceMaxCount);
  return deviceMaxCount;
}

std::int32_t ChapterControl::GetCurDeviceCount() {
  if (curDeviceCount == 0) curDeviceCount = GetInitDeviceCount();
  Chapter::AttributeBase* devices = GetAttribute("103");
  if (devices && devices->isUnlock) {
    const std::optional<std::string> text = devices->GetOtherValue().value;
    std::int32_t count = 0;
    if (!text || text->empty()) {
      engine::Log::Info("<config chapter --103--otherValue_Ati_103>配置表 内容 null ！");
    } else if (!runtime::TryParseInt32(*text, count)) {
      engine::Log::Info("<config chapter --103--otherValue_Ati_103>配置表错误！<" + *text + ">");
      curDeviceCount = 0;
    } else {
      curDeviceCount = count;
    }
  }
  return curDeviceCount;
}

bool ChapterControl::UnlockDevice(std::int32_t) {
  Chapter::AttributeBase* devices = GetAttribute("103");
  const std::optional<std::string> text = devices ? devices->GetOtherValue().value : std::nullopt;
  std::int32_t count = 0;
  if (!text || !runtime::TryParseInt32(*text, count)) {
    engine::Log::Info("<" + text.value_or("") + ">字符转化失败！！！");
    return false;
  }
  curDeviceCount = count;
  CallRecord::Add("ChargesManager.OnUnlockDevice(" + soleID + "," + std::to_string(count) + ")");
  return true;
}

bool ChapterControl::UpgradeDevice(std::int32_t attributeLevel) {
  const std::int32_t max = GetDeviceMaxCount();
  if (max <= 0) return false;
  std::int32_t index = attributeLevel % max;
  if (index == 0) index = max;
  CallRecord::Add("ChargesManager.OnUpgradeDevice(" + soleID + "," + std::to_string(index) + ")");
  return true;
}

void ChapterControl::AddShowQueueNumber(const std::optional<std::string>& key) {
  if (key && !key->empty() &&
      std::find(showQueueNumberList.begin(), showQueueNumberList.end(), *key) == showQueueNumberList.end())
    showQueueNumberList.push_back(*key);
  EventManager::inst().Dispatch(EventName::FlushCurQueueNumber, Box(static_cast<std::int32_t>(showQueueNumberList.size())));
}

void ChapterControl::RemoveShowQueueNumber(const std::optional<std::string>& key) {
  if (key) {
    auto it = std::find(showQueueNumberList.begin(), showQueueNumberList.end(), *key);
    if (it != showQueueNumberList.end()) showQueueNumberList.erase(it);
  }
  EventManager::inst().Dispatch(EventName::FlushCurQueueNumber, Box(static_cast<std::int32_t>(showQueueNumberList.size())));
}
