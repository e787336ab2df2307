// Starting and stopping a chapter (devices, students, the queue filled, the
// arrival timer, the vending machine), the arrival tick, the device count and
// the queue label's count.
#include <algorithm>

#include "club/ChapterControl.h"
#include "club/Item2.h"
#include "engine/Log.h"
#include "club/ChapterManager.h"
#include "club/ChargesManager.h"
#include "club/ConsumerManager.h"
#include "club/Item3.h"
#include "engine/Engine.h"
#include "foundation/DataManager.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/EventManager.h"
#include "foundation/TimeHelper.h"
#include "runtime/NumberText.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigManager.h"

using runtime::Box;

// Switching on and off are not mirror images: off drops the queue, stops the arrival timer and
// hides the car, but leaves the managers' scene, the unlocked attributes and curDeviceCount as
// they are. On therefore has to refill the queue and start the timer again.
void ChapterControl::SetActive(bool isOn) {
  if (isOn) {
    // IsHaveToInitCoin returns true once the flag reads "True", so the negated test lets the
    // unlock reward be paid only while no such flag is held. Setting and saving the flag straight
    // after AddCoin keeps later activations from paying again.
    if (soleID == "chapter:1" && !IsHaveToInitCoin()) {
      const ConfigChapter* row = ConfigChapter::Tem(soleID);
      AddCoin(row ? std::optional<std::string>(row->unlockReward) : std::nullopt);
      isGetInitCoin = "True";
      DataManager::inst().SaveData(GetIsHaveToInitCoinPrafebDataKey(), isGetInitCoin);
    }
    // Both managers are switched to this chapter before any student is created, because the loops
    // below call them without naming a chapter.
    ChargesManager::inst().SwitchScene(soleID, GetCurDeviceCount());
    ConsumerManager::inst()->SwitchScene(soleID);
    for (std::int32_t i = 0; i < GetCurDeviceCount(); ++i) ConsumerManager::inst()->InitCreateConsumerState();
    // isCanEnqueue is asked again on each pass, so filling stops adding students as soon as the
    // queue refuses one.
    for (std::int32_t i = 0; i < CurCanQueueCount(); ++i)
      if (isCanEnqueue()) ConsumerManager::inst()->InitCreateConsumerState_Queue();
    // The timer holds only a weak pointer, so it doesn't keep the chapter alive, and a tick after
    // the chapter is gone does nothing.
    std::weak_ptr<ChapterControl> weak = weak_from_this();
    TimeHelper::inst()->PlayTime(GetTimeKey_InstantiateConsumer(), GetCreateConsumerIntervalTime(),
                                 runtime::Handler::Lambda([weak] {
                                   if (auto self = weak.lock()) self->InstantiateConsumer();
                                 }),
                                 true);
    if (auto* vending = GetAttributeInfoDic().Get<Chapter::Item3>("3")) vending->OnPlayOutput_Vending();
    // Catches up on attributes whose required level was already reached: with GetLevel() at 5,
    // locked ones needing 5 or less are unlocked and one needing 6 stays locked.
    for (const auto& [key, attribute] : GetAttributeInfoDic())
      if (!attribute->isUnlock && attribute->unlockNeedLevel <= GetLevel()) attribute->Unlock();
    if (engine::Node* car = carAutomaticMove.get())
      if (!car->activeSelf()) car->SetActive(true);
    return;
  }
  curQueueCount = 0;
  queueActor.clear();
  showQueueNumberList.clear();
  TimeHelper::inst()->StopTime(GetTimeKey_InstantiateConsumer());
  if (engine::Node* car = carAutomaticMove.get())
    if (car->activeSelf()) car->SetActive(false);
}

// The car is created hidden and waits for SetActive(true). If the prefab can't be loaded,
// carAutomaticMove stays as it was, and SetActive skips the car when there is none.
void ChapterControl::MakeCarDecoration() {
  std::shared_ptr<engine::Node> tmpl =
      LoadAssetManager::inst().LoadPrefab(carAutomaticMove_Chapter2, LoadAssetManager::TemplateListType::Game);
  if (!tmpl) return;
  engine::Node* car = engine::Engine::Current().Instantiate(*tmpl, ChapterManager::inst()->GetParentTransformItem(soleID));
  car->SetActive(false);
  carAutomaticMove = car->ref();
}

// A student arrives only if a device is idle or the queue has room. False means this tick was
// skipped and nobody was created.
bool ChapterControl::InstantiateConsumer() {
  if (!ChargesManager::inst().GetIdleControl() && !isCanEnqueue()) return false;
  ConsumerManager::inst()->CreateConsumerState();
  return true;
}

std::string ChapterControl::GetIsHaveToInitCoinPrafebDataKey() {
  // Built once from soleID and then kept, so soleID must be set before the first call.
  if (isGetInitCoinPrafebDataKey.empty()) isGetInitCoinPrafebDataKey = "isGetInitCoinPrafebDataKey:" + soleID;
  return isGetInitCoinPrafebDataKey;
}

bool ChapterControl::IsHaveToInitCoin() {
  // Storage is read only while the text is empty. With no record, as on a first run, it stays
  // empty, matches neither word below and ends as false, which is what lets the first reward
  // through.
  if (isGetInitCoin.empty()) {
    const std::string key = GetIsHaveToInitCoinPrafebDataKey();
    if (!DataManager::inst().GetData(key) || !DataManager::inst().GetData(key, isGetInitCoin))
      engine::Log::Error("<" + key + "> - GetData null !!");
  }
  if (isGetInitCoin == "True" || isGetInitCoin == "true") return true;
  if (isGetInitCoin == "False" || isGetInitCoin == "false") return false;
  engine::Log::Info("<" + isGetInitCoin + "> - bool.TryParse error !!");
  return false;
}

// The payload starts with the attribute's uid, up to the first comma: "2,7" gives 2, and text
// without a comma is parsed whole. Attribute 2 supplies the arrival interval, so only its upgrade
// retimes the running timer.
void ChapterControl::OnAttributeUpgrade(const Box& payload) {
  const std::string text = payload.ToString();
  std::int32_t uid = 0;
  if (!runtime::TryParseInt32(text.substr(0, text.find(',')), uid)) return;
  if (uid == 2) TimeHelper::inst()->SetTime(GetTimeKey_InstantiateConsumer(), GetCreateConsumerIntervalTime());
}

// Without a value the interval comes from attribute 2; with one, the text itself is parsed, so
// "2.5" gives 2.5. A missing attribute and unreadable text both give 0.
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
  // Zero doubles as "not read yet", so a count that stays 0 is looked up again on the next call.
  if (initDeviceCount == 0) ConfigManager::inst().GetChapterInitDeviceUnlockCount(soleID, initDeviceCount);
  return initDeviceCount;
}

std::int32_t ChapterControl::GetDeviceMaxCount() {
  if (deviceMaxCount == 0) ConfigManager::inst().GetChapterDeviceMaxCount(soleID, deviceMaxCount);
  return deviceMaxCount;
}

// While attribute 103 is locked the initial count holds; once unlocked, its value replaces it, so
// an initial 2 with the text "4" gives 4. Empty text keeps the count already held, whereas
// unreadable text gives 0.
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

// The argument is ignored: the new total is read from attribute 103. If that text is missing or
// unreadable, the count, the devices and the queue are left untouched.
bool ChapterControl::UnlockDevice(std::int32_t) {
  Chapter::AttributeBase* devices = GetAttribute("103");
  const std::optional<std::string> text = devices ? devices->GetOtherValue().value : std::nullopt;
  std::int32_t count = 0;
  if (!text || !runtime::TryParseInt32(*text, count)) {
    engine::Log::Info("<" + text.value_or("") + ">字符转化失败！！！");
    return false;
  }
  curDeviceCount = count;
  ChargesManager::inst().OnUnlockDevice(soleID, count);
  // Called after the device exists, so the head of the queue can move to it.
  Dequeue();
  return true;
}

bool ChapterControl::UpgradeDevice(std::int32_t attributeLevel) {
  const std::int32_t max = GetDeviceMaxCount();
  if (max <= 0) return false;
  // Levels go round the devices in turn, numbered from 1. With a maximum of 4, level 5 gives 1,
  // and level 8 gives remainder 0, which becomes 4. The test above keeps the divisor from being
  // zero.
  std::int32_t index = attributeLevel % max;
  if (index == 0) index = max;
  return ChargesManager::inst().OnUpgradeDevice(soleID, index);
}

// Each key is held once, so the list's size is the number shown. The count is sent even for a
// null, empty or repeated key, which lets a caller refresh the label without changing it.
void ChapterControl::AddShowQueueNumber(const std::optional<std::string>& key) {
  if (key && !key->empty() &&
      std::find(showQueueNumberList.begin(), showQueueNumberList.end(), *key) == showQueueNumberList.end())
    showQueueNumberList.push_back(*key);
  EventManager::inst().Dispatch(EventName::FlushCurQueueNumber, Box(static_cast<std::int32_t>(showQueueNumberList.size())));
}

// An unknown or null key removes nothing, but the count is still sent.
void ChapterControl::RemoveShowQueueNumber(const std::optional<std::string>& key) {
  if (key) {
    auto it = std::find(showQueueNumberList.begin(), showQueueNumberList.end(), *key);
    if (it != showQueueNumberList.end()) showQueueNumberList.erase(it);
  }
  EventManager::inst().Dispatch(EventName::FlushCurQueueNumber, Box(static_cast<std::int32_t>(showQueueNumberList.size())));
}
