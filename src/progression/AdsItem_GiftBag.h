#pragma once
// Banked double coin income fed by the prize wheel, and a token gift for every
// five wheel spins with a one-day cool-down.
#include "progression/AdsItemBase.h"

class AdsItem_GiftBag : public AdsItemBase {
 public:
  inline static const std::string GetLocalDataKey_GetReward_WatchNumber = "GetLocalDataKey_GetReward_WatchNumber";
  inline static const std::string GetLocalDataKey_WatchMaxNumber_Date = "GetLocalDataKey_WatchMaxNumber_Date";

  AdsItem_GiftBag();

  void Init() override;
  // Banks seconds of double income, up to maxActiveTime.
  void OnActive(double seconds, const runtime::Handler& callBack = nullptr) override;

  // Counts one wheel spin.
  void OnAddNumber_WatchNumber();
  bool IsCanGetReward_WatchNumber() const;
  // Pays the gift; the caller makes sure it can be claimed.
  void GetReward_WatchNumber();
  // Claim cool-down left: 0 when never claimed; zero or below once run out.
  double GetSurplusCDTime();

  std::string GetTimeKey_Active() const { return name + "GetTimeKey_Active"; }
  std::string GetTimeKey_WatchCD() const { return name + "GetTimeKey_WatchCD"; }
  double GetMaxActiveTime() const { return maxActiveTime; }
  int GetWatchMaxNumber() const { return watchMaxNumber; }
  bool GetIsGetReward_WatchNumber() const { return IsGetReward_WatchNumber; }

 private:
  std::string CdDateKey() const;
  void StartActiveCountdown();
  void EndActive();
  void OnCDCountDown();
  void OnCDEnd();
  void SaveWatchNumber();

  runtime::DateTime cdDate;
  bool IsGetReward_WatchNumber = false;
};
