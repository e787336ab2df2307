/*
 * Runs the timed life of an ad offer and tells the UI about it through events named after the
 * slot. RefreshAdsState works out the phase from the guide, the activation date and the phase
 * durations; Init then enters that phase. From there one timer drives the cycle: Start ends in
 * Show, a reward moves the slot to Active, Active ends in Close, and the cool-down ends in Show
 * again. Remaining time is derived from activeDate and the Active duration together, so the two
 * must agree.
 */
#include "progression/AdsItemBase.h"

#include <algorithm>

#include "club/ChapterControl.h"
#include "club/ChapterManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/TimeHelper.h"
#include "progression/AdsItem_DirectGetCoinOrToken.h"
#include "progression/AdsItem_ExpUp.h"
#include "progression/AdsItem_GiftBag.h"
#include "progression/AdsItem_SpeedUp.h"
#include "progression/GuideManager.h"
#include "runtime/NumberText.h"
#include "tables/ConfigAds.h"

namespace {
constexpr runtime::EnumNameTable<AdsState, 6> kAdsStateNames{{
    {AdsState::Default, "Default"}, {AdsState::Start, "Start"}, {AdsState::Show, "Show"},
    {AdsState::Active, "Active"}, {AdsState::CD, "CD"}, {AdsState::Waiting, "Waiting"}}};

// The slot's name is appended to form the store keys. The gift bag's source repeats both strings
// and writes the same entries, so change them together.
constexpr const char* kActiveDateKey = "AdsItemActiveDate";
constexpr const char* kActiveTimeKey = "AdsItemActiveTime";
}  // namespace

std::string EnumName(AdsState value) { return runtime::NameIn(kAdsStateNames, value); }

AdsItemBase::AdsItemBase(AdsType t) : name(EnumName(t)), type(t) {
  DataManager& store = DataManager::inst();
  std::string text;
  const std::string watchKey = kActiveDateKey + name + "WatchNumber";
  if (store.GetData(watchKey) && store.GetData(watchKey, text)) {
    std::int32_t parsed = 0;
    if (runtime::TryParseInt32(text, parsed)) {
      // Text that does not parse leaves the count at 0 and is only logged.
      watchNumber = parsed;
    } else {
      engine::Log::Error("<" + text + ">int 转化失败！");
    }
  }
  const std::string dateKey = kActiveDateKey + name;
  if (store.GetData(dateKey) && store.GetData(dateKey, text)) {
    if (auto parsed = runtime::DateTime::Parse(text)) {
      activeDate = *parsed;
    } else {
      activeDate = runtime::DateTime();
      engine::Log::Error(" <" + text + "> date time 转化失败！");
    }
  }
  // Without a table row timeDic stays empty and each phase lasts 0 seconds.
  if (const ConfigAds* row = GetConfig()) {
    // Insertion order as the table lists the phases.
    SetTimeDic({{AdsState::Active, row->activeTime}});
    SetTimeDic({{AdsState::CD, row->cdTime}});
    SetTimeDic({{AdsState::Show, row->showTime}});
    SetTimeDic({{AdsState::Start, row->startTime}});
    SetTimeDic({{AdsState::Waiting, row->waitingTime}});
  }
}

// Works the phase out afresh instead of reading the stored state, which may lag behind the clock.
bool AdsItemBase::IsCanActive() {
  double seconds = 0;
  const AdsState now = RefreshAdsState(seconds);
  if (now == AdsState::Show) return true;
  engine::Log::Info(" 当前状态：<" + EnumName(now) + "> , 不允许激活广告！");
  return false;
}

double AdsItemBase::Duration(AdsState phase) const {
  auto it = timeDic.find(phase);
  return it == timeDic.end() ? 0.0 : it->second;
}

double AdsItemBase::Now() { return engine::Engine::Current().TimeDouble(); }

AdsState AdsItemBase::RefreshAdsState(double& seconds) {
  seconds = 0;
  const double a = Duration(AdsState::Active);
  const double c = Duration(AdsState::CD);
  GuideManager* guide = GuideManager::inst();
  // Until the guide is finished offers stay in Default. The exception is SpeedUp, shown while
  // guide step 6 is triggered so that the player can use it there.
  if (!guide->IsCompleteAllGuide()) {
    seconds = a;
    if (type == AdsType::SpeedUp && guide->GetCurIsTrigget() && guide->GetCurGuideIndex() == 6) return AdsState::Show;
    return AdsState::Default;
  }
  // A default DateTime means never activated. The call also loads a stored date, which is why
  // activeDate can be used directly further down.
  if (GetActiveDate() == runtime::DateTime()) {
    seconds = Duration(AdsState::Start);
    // Measured from application start, not from the device clock. With a start time of 60, second
    // 45 gives Start and second 61 gives Show; exactly 60 is still Start.
    return seconds < Now() ? AdsState::Show : AdsState::Start;
  }
  // Active and cool-down lie back to back from the activation date. With 60 active and 120
  // cool-down seconds, 30 elapsed gives Active, 100 gives CD and 200 gives Show.
  const double elapsed = GameManager::inst()->GetCurDateTime().SecondsSince(activeDate);
  const double d = elapsed - a;
  seconds = d;
  if (d <= 0) return AdsState::Active;
  seconds = d - c;
  return seconds <= 0 ? AdsState::CD : AdsState::Show;
}

void AdsItemBase::Init() {
  double seconds = 0;
  state = RefreshAdsState(seconds);
  switch (state) {
    case AdsState::Start: AdsStart(); break;
    // Show has no end of its own, so it needs no timer, only a UI refresh.
    case AdsState::Show: DispatchRefreshUI(); break;
    case AdsState::Active: Active(seconds); break;
    case AdsState::CD: Close(seconds); break;
    default: break;
  }
}

// The lambda holds a raw pointer to the slot, so it first locks a weak reference to life_. That
// member dies with the slot, the lock then fails and the pointer is not touched.
runtime::Handler AdsItemBase::Guarded(std::function<void(AdsItemBase&)> fn) {
  std::weak_ptr<int> life = life_;
  AdsItemBase* self = this;
  return runtime::Handler::Lambda([life, self, fn = std::move(fn)](const runtime::Box&) {
    if (life.lock()) fn(*self);
  });
}

void AdsItemBase::PlayPhase(double seconds, std::function<void(AdsItemBase&)> onEnd) {
  // Phases share this one key, so starting a phase also cancels the end callback of the phase
  // before it.
  TimeHelper::inst()->PlayTime(GetEventKey_ActiveTime(), seconds, Guarded(std::move(onEnd)), false,
                               runtime::Handler::Lambda([](const runtime::Box&) {}));
}

void AdsItemBase::ShowWhenDone(AdsItemBase& slot) {
  slot.state = AdsState::Show;
  slot.DispatchRefreshUI();
}

void AdsItemBase::AdsStart() {
  state = AdsState::Start;
  PlayPhase(Duration(AdsState::Start), &AdsItemBase::ShowWhenDone);
  DispatchRefreshUI();
}

void AdsItemBase::Active(double seconds) {
  if (seconds < 0) return;
  state = AdsState::Active;
  // Close is virtual, so a subclass override also runs when the time is up.
  PlayPhase(seconds, [](AdsItemBase& slot) { slot.Close(slot.Duration(AdsState::CD)); });
  // With no current chapter the phase still runs, but no boost is switched on.
  if (ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl()) {
    if (type == AdsType::ExpUp) chapter->OnActiveAds_DoubleExp(true);
    if (type == AdsType::SpeedUp) chapter->OnActiveAds_UseDeviceSpeedUp(true);
  }
  DispatchRefreshUI();
}

// The cool-down timer takes the place of the active timer before the boost is switched off, so
// this also works when called early.
void AdsItemBase::Close(double seconds) {
  state = AdsState::CD;
  PlayPhase(seconds, &AdsItemBase::ShowWhenDone);
  StopActive();
  DispatchRefreshUI();
}

// Undoes the chapter boosts that Active switches on. A type that gains a boost there must be added
// here too, or the boost would outlast its phase.
void AdsItemBase::StopActive() {
  if (type != AdsType::ExpUp && type != AdsType::SpeedUp) return;
  ChapterControl* chapter = ChapterManager::inst()->GetCurChapterControl();
  if (!chapter) return;
  if (type == AdsType::ExpUp) chapter->OnActiveAds_DoubleExp(false);
  if (type == AdsType::SpeedUp) chapter->OnActiveAds_UseDeviceSpeedUp(false);
}

void AdsItemBase::OnActive(double seconds, const runtime::Handler&) {
  if (seconds == -1) seconds = Duration(AdsState::Active);
  // Must come before the dispatch below, since the remaining time is counted from this date.
  activeDate = GameManager::inst()->GetCurDateTime();
  // While the guide runs these two events are held back, but the phase itself still starts.
  if (GuideManager::inst()->IsCompleteAllGuide()) {
    EventManager::inst().Dispatch(GetEventKey_ActiveTime(), runtime::Box(GetSurplusActiveTime()));
    EventManager::inst().Dispatch(GetEventKey_RefreshWatchNumer());
  }
  Active(seconds);
}

void AdsItemBase::OnClose() { Close(Duration(AdsState::CD)); }

// Returns the slot to its start phase. AdsStart replaces the running timer, so an interrupted
// Active phase does not go on to its cool-down.
void AdsItemBase::Kill() {
  AdsStart();
  StopActive();
}

float AdsItemBase::GetTargetValue() {
  const ConfigAds* row = GetConfig();
  return row ? row->targetValue : 0.0f;
}

const ConfigAds* AdsItemBase::GetConfig() {
  // The row is cached once found; a null result is looked up again at the next call.
  if (!config) config = ConfigAds::Tem("ads:" + std::to_string(static_cast<std::int32_t>(type)));
  return config;
}

double AdsItemBase::GetSurplusActiveTime() {
  if (GetActiveDate() == runtime::DateTime()) return 0;
  const runtime::DateTime now = GameManager::inst()->GetCurDateTime();
  // Must run before the subtraction: it may change both activeDate and the Active duration, and it
  // may write to the store.
  if (persistActiveDate) KeepBankBehindTheClock(now);
  const double left = Duration(AdsState::Active) - now.SecondsSince(activeDate);
  return left > 0 ? left : 0;
}

void AdsItemBase::KeepBankBehindTheClock(const runtime::DateTime& now) {
  // The bank counts from the activation. Were the clock set back and the date merely moved, the
  // time already used would come back; so what was left becomes the bank, counted from now.
  const bool seen = lastClockSeen != runtime::DateTime() && !(lastClockSeen < activeDate);
  // A reading older than the activation proves nothing about this grant, so it counts only when it
  // is not before activeDate.
  const bool wentBack = now < activeDate || (seen && now < lastClockSeen);
  const double bank = Duration(AdsState::Active);
  double left = bank - now.SecondsSince(activeDate);
  // Example: bank 3600, activated 12:00, last seen 12:10, clock now 11:00. Ten minutes were used,
  // so 3000 seconds remain. With no usable reading the whole bank is kept.
  if (wentBack) left = bank - (seen ? lastClockSeen.SecondsSince(activeDate) : 0.0);
  // Stored before the early return, so that each call leaves a reading for the next one to compare
  // with.
  lastClockSeen = now;
  // Grants never leave more than the cap; more can only come from a clock set back unseen (while closed).
  if (!wentBack && !(maxActiveTime > 0 && left > maxActiveTime)) return;
  if (maxActiveTime > 0) left = std::min(left, maxActiveTime);
  left = std::max(left, 0.0);
  // Date and bank move together, in memory and in the store. Moving only one would give back used
  // time or take it twice.
  activeDate = now;
  SetTimeDic({{AdsState::Active, left}});
  DataManager::inst().SaveData(kActiveDateKey + name, activeDate.ToString());
  DataManager::inst().SaveData(kActiveTimeKey + name, runtime::GeneralText(left));
}

const runtime::DateTime& AdsItemBase::GetActiveDate() {
  // Reads the store for as long as no date is known, so unreadable text is tried and logged again
  // at each call.
  if (activeDate == runtime::DateTime()) {
    std::string text;
    const std::string key = kActiveDateKey + name;
    if (DataManager::inst().GetData(key) && DataManager::inst().GetData(key, text)) {
      if (auto parsed = runtime::DateTime::Parse(text)) {
        activeDate = *parsed;
      } else {
        engine::Log::Error(" <" + text + "> date time 转化失败！");
      }
    }
  }
  return activeDate;
}

void AdsItemBase::SetTimeDic(const TimeDic& durations) {
  // A negative value leaves the phase as it was, so callers can pass -1 for durations they do not
  // want to change.
  for (const auto& [s, v] : durations)
    if (v >= 0) timeDic[s] = v;
}

void AdsItemBase::DispatchRefreshUI() { EventManager::inst().Dispatch(GetEventKey_RefreshUI()); }

// Serves both as the timer key and as the event name for remaining time; the name keeps slots
// apart.
std::string AdsItemBase::GetEventKey_ActiveTime() const { return "REFRESH_ADS_ACTIVE_TIME" + name; }
std::string AdsItemBase::GetEventKey_RefreshUI() const { return GetEventKey_ActiveTime() + "GetEventKey_RefreshUI"; }
std::string AdsItemBase::GetEventKey_RefreshWatchNumer() const { return "REFRESH_ADS_WATCHES_NUMBER" + name; }

std::shared_ptr<AdsItemBase> MakeAdsItem(AdsType type) {
  switch (type) {
    case AdsType::GiftBag: return std::make_shared<AdsItem_GiftBag>();
    case AdsType::DirectGetCoinOrToken: return std::make_shared<AdsItem_DirectGetCoinOrToken>();
    case AdsType::SpeedUp: return std::make_shared<AdsItem_SpeedUp>();
    case AdsType::ExpUp: return std::make_shared<AdsItem_ExpUp>();
    // Types without a class of their own get the plain timed cycle.
    default: return std::make_shared<AdsItemBase>(type);
  }
}
