#include "progression/AdsItem_GiftBag.h"

#include <algorithm>

#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/TextParse.h"
#include "foundation/TimeHelper.h"
#include "runtime/NumberText.h"

namespace {
constexpr const char* kActiveDateKey = "AdsItemActiveDate";
constexpr const char* kActiveTimeKey = "AdsItemActiveTime";

bool Stored(const std::string& key, std::string& text) {
  DataManager& store = DataManager::inst();
  text.clear();
  return store.GetData(key) && store.GetData(key, text);
}
}  // namespace

AdsItem_GiftBag::AdsItem_GiftBag() : AdsItemBase(AdsType::GiftBag) {
  persistActiveDate = true;
  maxActiveTime = 21600;
  watchMaxNumber = 5;
  std::string text;
  // Each stored value is read on its own: one bad text must not keep the others from loading.
  if (Stored(kActiveTimeKey + name, text)) {
    float banked = 0;
    if (runtime::TryParseFloat(text, banked)) {
      SetTimeDic({{AdsState::Active, banked}, {AdsState::CD, -1}, {AdsState::Show, -1}, {AdsState::Start, -1},
                  {AdsState::Waiting, -1}});
    } else {
      engine::Log::Error("<" + text + ">float 转化失败！");
    }
  }
  if (Stored(GetLocalDataKey_GetReward_WatchNumber, text)) {
    if (auto flag = ParseFlag(text)) {
      IsGetReward_WatchNumber = *flag;
    } else {
      engine::Log::Error("<" + text + ">bool 转化失败！");
    }
  }
  if (Stored(CdDateKey(), text)) {
    if (auto date = runtime::DateTime::Parse(text)) {
      cdDate = *date;
      OnCDCountDown();
    } else {
      engine::Log::Error("<" + text + ">DateTime 转化失败！");
    }
  }
  if (IsGetReward_WatchNumber && cdDate == runtime::DateTime()) {
    // A claim cut short before its date was kept has no day to wait out: left set, it would lock the gift for good.
    engine::Log::Error("<" + GetLocalDataKey_GetReward_WatchNumber + "> is set without its date: read as False");
    IsGetReward_WatchNumber = false;
  }
}

std::string AdsItem_GiftBag::CdDateKey() const { return kActiveDateKey + name + GetLocalDataKey_WatchMaxNumber_Date; }

// Whatever is banked runs down from the start: a full bag too, or it would stay idle and refuse grants.
void AdsItem_GiftBag::Init() { StartActiveCountdown(); }

void AdsItem_GiftBag::StartActiveCountdown() {
  const double r = GetSurplusActiveTime();
  if (r <= 0) {
    // Nothing banked: not even one tick of Active, or whatever is paid in that tick
    // (offline earnings at start-up) would come doubled.
    TimeHelper::inst()->StopTime(GetTimeKey_Active());
    state = AdsState::Show;
    EventManager::inst().Dispatch(GetEventKey_ActiveTime(), runtime::Box(r));
    return;
  }
  state = AdsState::Active;
  EventManager::inst().Dispatch(GetEventKey_ActiveTime(), runtime::Box(r));
  TimeHelper::inst()->PlayTime(
      GetTimeKey_Active(), r, Guarded([](AdsItemBase& slot) {
        // The clock went back while it ran: the banked time is not used up yet.
        if (slot.GetSurplusActiveTime() > 0) {
          static_cast<AdsItem_GiftBag&>(slot).StartActiveCountdown();
          return;
        }
        static_cast<AdsItem_GiftBag&>(slot).EndActive();
      }),
      false, Guarded([](AdsItemBase& slot) {
        // The clock went forward while it ran: double income ends with the banked time, not later.
        if (slot.state == AdsState::Active && slot.GetSurplusActiveTime() <= 0)
          static_cast<AdsItem_GiftBag&>(slot).EndActive();
      }));
}

void AdsItem_GiftBag::EndActive() {
  TimeHelper::inst()->StopTime(GetTimeKey_Active());
  state = AdsState::Show;
  EventManager::inst().Dispatch(GetEventKey_ActiveTime(), runtime::Box(GetSurplusActiveTime()));
}

void AdsItem_GiftBag::OnActive(double seconds, const runtime::Handler&) {
  const double left = GetSurplusActiveTime();
  const double room = maxActiveTime - left;
  if (room <= 0) {
    engine::Log::Info("生效时间已经达到上限，不再增加激活时长！");
    return;
  }
  const double add = std::min(seconds, room);
  double banked = 0;
  // Extend only what is still running: a bag whose time ran out while its timer stood still
  // (the mini-game) starts afresh, or the new grant would be spent on the gap.
  if (left > 0) {
    banked = add + Duration(AdsState::Active);
  } else {
    activeDate = GameManager::inst()->GetCurDateTime();
    banked = add;
  }
  DataManager::inst().SaveData(kActiveDateKey + name, activeDate.ToString());
  SetTimeDic({{AdsState::Active, banked}});
  DataManager::inst().SaveData(kActiveTimeKey + name, runtime::GeneralText(banked));
  StartActiveCountdown();
}

double AdsItem_GiftBag::GetSurplusCDTime() {
  if (cdDate == runtime::DateTime()) return 0;
  return Duration(AdsState::CD) - GameManager::inst()->GetCurDateTime().SecondsSince(cdDate);
}

void AdsItem_GiftBag::OnCDCountDown() {
  const double r = GetSurplusCDTime();
  IsGetReward_WatchNumber = r > 0;
  if (r > 0) {
    TimeHelper::inst()->PlayTime(
        GetTimeKey_WatchCD(), r, Guarded([](AdsItemBase& slot) { static_cast<AdsItem_GiftBag&>(slot).OnCDEnd(); }),
        false, Guarded([](AdsItemBase& slot) {
          // The day is over on the device clock before the engine timer says so.
          auto& bag = static_cast<AdsItem_GiftBag&>(slot);
          if (bag.cdDate != runtime::DateTime() && bag.GetSurplusCDTime() <= 0) bag.OnCDEnd();
        }));
  } else if (cdDate != runtime::DateTime()) {
    OnCDEnd();
  }
}

void AdsItem_GiftBag::OnCDEnd() {
  TimeHelper::inst()->StopTime(GetTimeKey_WatchCD());
  IsGetReward_WatchNumber = false;
  watchNumber = 0;
  // In this order, so that a stop between two writes leaves either the day to end again or its end
  // complete, never a flag without its date nor a full count without a flag.
  SaveWatchNumber();
  DataManager::inst().SaveData(GetLocalDataKey_GetReward_WatchNumber, "False");
  // The finished cool-down is forgotten, so a later launch does not end it again and wipe new watches.
  cdDate = runtime::DateTime();
  DataManager::inst().RemoveData(CdDateKey());
  EventManager::inst().Dispatch(GetEventKey_RefreshWatchNumer());
}

void AdsItem_GiftBag::SaveWatchNumber() {
  DataManager::inst().SaveData(kActiveDateKey + name + "WatchNumber", std::to_string(watchNumber));
}

void AdsItem_GiftBag::OnAddNumber_WatchNumber() {
  if (watchNumber <= 0 || watchNumber % watchMaxNumber != 0 || IsGetReward_WatchNumber) {
    ++watchNumber;
    SaveWatchNumber();
    EventManager::inst().Dispatch(GetEventKey_RefreshWatchNumer());
    return;
  }
  engine::Log::Info("观看次数已经达到上限，不再增加观看次数！");
}

bool AdsItem_GiftBag::IsCanGetReward_WatchNumber() const {
  return watchNumber > 0 && watchNumber % watchMaxNumber == 0 && !IsGetReward_WatchNumber;
}

void AdsItem_GiftBag::GetReward_WatchNumber() {
  ChapterManager::inst()->AddToken(runtime::GeneralText(GetTargetValue()), CommonEnum::GF_source_GetDiamond::Gift,
                                   std::nullopt, false);
  IsGetReward_WatchNumber = true;
  cdDate = GameManager::inst()->GetCurDateTime();
  // The date first: a flag stored without it would have no day to wait out.
  DataManager::inst().SaveData(CdDateKey(), cdDate.ToString());
  DataManager::inst().SaveData(GetLocalDataKey_GetReward_WatchNumber, "True");
  OnCDCountDown();
  EventManager::inst().Dispatch(GetEventKey_RefreshWatchNumer());
}
