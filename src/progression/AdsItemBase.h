#pragma once
// One rewarded-ad offer: a small timed state machine (start, show, active,
// cool-down) on the keyed timers, with its last activation on the device clock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/AdsManager.h"
#include "runtime/DateTime.h"
#include "runtime/Handler.h"

struct ConfigAds;

enum class AdsState : std::int32_t { Default = 0, Start = 1, Show = 2, Active = 3, CD = 4, Waiting = 5 };
std::string EnumName(AdsState state);

class AdsItemBase {
 public:
  using TimeDic = std::map<AdsState, double>;

  explicit AdsItemBase(AdsType type);
  virtual ~AdsItemBase() = default;
  AdsItemBase(const AdsItemBase&) = delete;
  AdsItemBase& operator=(const AdsItemBase&) = delete;

  // Virtual operations, in slot order.
  virtual bool IsCanActive();
  virtual std::optional<std::string> GetCurRewardIconName() { return std::nullopt; }
  virtual std::optional<std::string> GetCurMoneyName() { return std::nullopt; }
  virtual std::optional<std::string> GetRewardValue() { return rewardValue; }
  // The state the slot should be in now; does not change the slot.
  virtual AdsState RefreshAdsState(double& seconds);
  virtual void Kill();
  virtual void Init();
  virtual void OnClose();
  // The reward after a completed video; -1 stands for the table's active time.
  virtual void OnActive(double seconds, const runtime::Handler& callBack = nullptr);
  virtual void Active(double seconds);
  virtual void Close(double seconds);

  AdsState GetCurAdsState() const { return state; }
  int GetWatchNumber() const { return watchNumber; }
  const TimeDic& GetTimeDic() const { return timeDic; }
  float GetTargetValue();
  const ConfigAds* GetConfig();
  // Remaining active seconds: 0 when never activated, never below 0 nor above a set maxActiveTime.
  double GetSurplusActiveTime();
  const runtime::DateTime& GetActiveDate();
  void SetTimeDic(const TimeDic& durations);

  std::string GetEventKey_ActiveTime() const;
  std::string GetEventKey_RefreshUI() const;
  std::string GetEventKey_RefreshWatchNumer() const;

  std::string name;
  AdsType type;
  AdsState state = AdsState::Default;

 protected:
  void AdsStart();
  void StopActive();
  // The phase's duration; 0 when the table gives none.
  double Duration(AdsState phase) const;
  // Engine seconds since the application started.
  static double Now();
  // Starts the slot's one phase timer, replacing the running phase.
  void PlayPhase(double seconds, std::function<void(AdsItemBase&)> onEnd);
  static void ShowWhenDone(AdsItemBase& slot);
  void DispatchRefreshUI();
  // A timer callback that runs only while this slot lives (timers outlive nothing, but a
  // registry rebuilt in a run must not leave old slots answering).
  runtime::Handler Guarded(std::function<void(AdsItemBase&)> fn);

  // Only a slot that keeps its activation date in the store moves it when the clock goes back.
  bool persistActiveDate = false;
  // The latest device-clock reading of such a slot in this run: tells a clock set back, and
  // how much was left just before.
  runtime::DateTime lastClockSeen;
  void KeepBankBehindTheClock(const runtime::DateTime& now);

  const ConfigAds* config = nullptr;
  runtime::DateTime activeDate;
  double maxActiveTime = 0;
  int watchMaxNumber = 0;
  int watchNumber = 0;
  TimeDic timeDic;
  std::optional<std::string> rewardValue;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The slot of a type as the game builds it (the registry's default maker).
std::shared_ptr<AdsItemBase> MakeAdsItem(AdsType type);
