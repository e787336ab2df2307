#pragma once
// One chapter (club location): its coins, experience, level, attributes,
// output and offline earnings, and the scene model it shows. One instance per
// chapter row for the whole run; every change is stored at once and announced.
#include <array>
#include <deque>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "club/AttributeBase.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "foundation/CommonEnum.h"
#include "runtime/Box.h"
#include "runtime/DateTime.h"
#include "runtime/Decimal.h"
#include "runtime/Handler.h"

namespace Consumer {
class QueueState;
}

enum class OfflineEarningType : std::int32_t { Default = 0, Common = 1, Ads = 2 };

class ChapterControl : public CommonObjectBase, public std::enable_shared_from_this<ChapterControl> {
 public:
  // The experience needed for a level, kept for the level it was worked out for.
  struct ValueInfo {
    std::int32_t level = 0;
    std::string need;
    std::int32_t lastLevel = 0;
  };

  explicit ChapterControl(std::string chapterID);

  // ---- coins, experience, level
  std::string curExp;
  std::string curCoin;
  std::string chapterIndex;  // the id's last character
  inline static const std::string carAutomaticMove_Chapter2 = "effect_CarAutomaticMove_Chapter2";
  std::int32_t curLevel = 0;

  void RefreshInfo();
  std::string GetCoin();
  void AddCoin(const std::optional<std::string>& value);
  void MinusCoin(const std::optional<std::string>& value);
  std::string GetExp();
  void AddExp(const std::optional<std::string>& value);
  std::int32_t GetLevel();
  std::int32_t GetLevelMax();
  std::string GetNextUpgradeNeedValue();
  bool IsCanLevelUp();
  std::string GetExpFillAmount();
  void Upgrade(bool isAds, const runtime::Handler& upgradeCallBack = {});
  std::string GetUpgradeRewardValue(std::int32_t rewardType);
  void OnActiveAds_DoubleExp(bool isOn);
  void OnActiveAds_UseDeviceSpeedUp(bool isOn);
  void Debug_UpgradeLevel();

  // ---- attributes, completion, unlocking
  const Chapter::AttributeInfoDic& GetAttributeInfoDic();
  Chapter::AttributeBase* GetAttribute(const std::string& uid);
  std::string GetUnlockCondition();
  bool IsCanUnlock();
  std::array<std::int32_t, 2> GetSteroidsValues();
  bool GetIsCompleteConstruction();
  std::string GetUnlockChapterRewardValue();
  bool IsGetCompleteReward();
  void GetCompleteReward(const runtime::Box& ignored = runtime::Box());
  // World-map entry: opens the chapter when needed and makes it current.
  void OnEnter(const runtime::Box& ignored = runtime::Box());

  // ---- output and offline earnings
  bool GetCurOutput(const std::optional<std::string>& consumerMultiplying, std::optional<std::string>& output);
  bool GetCurOutput(const std::string& consumerMultiplying, std::string& output);
  float GetOtherValue_UseDeviceTime();
  std::optional<std::string> GetVendingOtherValue();
  std::optional<std::string> VendingOutputTimeBase();
  double GetVendingOtherValueTime_ShowTime();
  double GetVendingActive_ShowTimeMax();
  double GetVendingOtherValueTime();
  void ActiveVendingDateTime();
  std::string GetOutput();
  std::string GetSpecifiedOutput(const std::string& chapterID);
  double GetOfflinTimeMax();
  void StartOfflineEarnings(const runtime::DateTime& now);
  void EndOfflineEarnings(const runtime::DateTime& now);
  void GetOfflineEarning(OfflineEarningType type, const std::optional<std::string>& value);
  std::string GetOfflineDataKey() const;

  // ---- scene model (the data it is chosen by)
  // "0,chapter:1.1;6,chapter:1.2": threshold to model id; a repeated threshold keeps its later pair.
  static std::map<std::int32_t, std::string> ParseModelThresholds(const std::string& text);
  const std::map<std::int32_t, std::string>& GetChapterModelDic();
  std::string CurChapterModelID();
  void CurChapterModelID(const std::string& levelText);
  void SetCurChapterModelID(std::int32_t level);
  bool IsNeedRefreshChapterModel();
  void UpgradeChapterModel(const runtime::Handler& callBack = {});
  runtime::Decimal GetCurExpandNeedValue();
  std::string GetModelDataKey() const;
  engine::Vector3 GetStartPosition();
  engine::Vector3 GetStartDoorPosition();
  engine::Vector3 GetEndDoorPosition();
  const std::vector<engine::Vector3>* GetEndPositions();
  // The vending machine's node in this chapter's shown model, or null.
  engine::Node* GetTransformVending();
  engine::Ref<engine::Node> transformVending;

  // ---- activation and devices: what the attributes call; the scene fills them in
  void SetActive(bool isOn);
  void OnAttributeUpgrade(const runtime::Box& payload);
  std::int32_t GetInitDeviceCount();
  std::int32_t GetDeviceMaxCount();
  std::int32_t GetCurDeviceCount();
  bool UnlockDevice(std::int32_t level);
  bool UpgradeDevice(std::int32_t attributeLevel);
  float GetCreateConsumerIntervalTime(const std::optional<std::string>& value = std::nullopt);
  std::string GetTimeKey_InstantiateConsumer() const { return soleID + playTimeKey; }
  inline static const std::string playTimeKey = "InstantiateConsumer";
  // One arrival tick of the looping timer: a student walks in when a device is idle or the queue has room.
  bool InstantiateConsumer();
  std::string GetIsHaveToInitCoinPrafebDataKey();
  bool IsHaveToInitCoin();
  std::string isGetInitCoinPrafebDataKey;
  std::string isGetInitCoin;
  engine::Ref<engine::Node> carAutomaticMove;  // chapter 2's car decoration, or none
  // Made hidden under the chapter's root; starting and stopping the chapter show and hide it.
  void MakeCarDecoration();

  // ---- waiting queue (ChapterControl_Queue.cpp)
  const std::vector<engine::Vector3>* GetQueuePositions();
  const std::vector<engine::Quaternion>* GetQueueRotations();
  bool GetQueueItemPosition(std::int32_t index, engine::Vector3& position);
  bool GetQueueItemRotation(std::int32_t index, engine::Quaternion& rotation);
  std::int32_t CurCanQueueCount();
  bool isCanEnqueue();
  engine::Vector3 Enqueue(const std::shared_ptr<Consumer::QueueState>& state);
  // Releases the head to an idle device; with none idle the head stays and nothing is drawn.
  bool Dequeue();
  bool RefreshQueue();
  void ResetQueue();
  // The waiting students, head first; a removed student drops out by itself.
  std::vector<std::shared_ptr<Consumer::QueueState>> QueueStates();
  std::deque<std::weak_ptr<Consumer::QueueState>> queueActor;
  bool haveQueueActor = false;
  std::int32_t curQueueCount = 0;
  std::vector<engine::Vector3> queuePositions;
  std::vector<engine::Quaternion> queueRotations;
  std::string queuePositionLastID, queueRotationLastID;

  // The queue label's count (students standing at their place).
  void AddShowQueueNumber(const std::optional<std::string>& key = std::nullopt);
  void RemoveShowQueueNumber(const std::optional<std::string>& key);
  std::string GetCurQueueNumber() const { return std::to_string(showQueueNumberList.size()); }
  std::vector<std::string> showQueueNumberList;

  // Store keys: the fixed part, then the chapter id.
  inline static const std::string GetDataKey_IsGetCompleteReward = "GetDataKey_IsGetCompleteReward";
  inline static const std::string CurChapterModelIDKey = "GetLocalData_CurChapterModelID";

  // ---- fields
  std::map<std::int32_t, std::string> chapterModelDic;
  bool chapterModelDicRead = false;
  std::string curChapterModelID;
  engine::Vector3 startDoorPosition;
  engine::Vector3 endDoorPosition;
  std::optional<ValueInfo> nextUpgradeNeedValue;
  std::int32_t levelMax = 0;
  engine::Vector3 startPosition;
  std::vector<engine::Vector3> endPositions;
  bool haveEndPositions = false;
  bool isUseDeviceSpeedUp = false;
  std::int32_t deviceMaxCount = 0;
  std::int32_t curDeviceCount = 0;
  std::int32_t initDeviceCount = 0;
  bool isAdsDoubleExp = false;
  std::string unlockCondition;
  std::string vendingOutputTimeBase;
  std::string vendingOtherValueTime_ShowTime;
  std::string vendingActive_ShowTimeMax;
  runtime::DateTime curVendingActiveDateTime;
  std::string isGetCompleteReward_String;
  bool isGetCompleteReward = false;
  std::string unlockChapterRewardValue;
  static constexpr float defaultOfflineEarningStartTime = 300.0f;
  static constexpr const char* kGetCoinSound = "Common:getCoin";

 private:
  void UpgradeStep(std::int32_t rewardType, const runtime::Handler& upgradeCallBack);
  bool LevelUpStep(std::int32_t rewardType);
  // (A / n) / T x L + V / B with A and n given; an undefined term counts 0.
  std::string OutputWith(const runtime::Decimal& sum, std::int32_t count);
  const std::string* ModelIdForLevel(std::int32_t level);
  std::int32_t Level103();

  std::unique_ptr<Chapter::AttributeInfoDic> attributeInfoDic;
  // The stored offline stamp whose earnings this run has offered, until they are paid.
  std::string offeredOfflineStamp;
};
