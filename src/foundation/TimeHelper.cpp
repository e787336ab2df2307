/*
 * Runs keyed timers on the engine clock. PlayTime puts a Timer into TimerDic, the other keyed
 * calls look it up there and alter it, and Tick, driven by Update, compares the time since its
 * start with its duration and calls its handlers. Handlers may change that same list while Tick
 * walks it. Firing does not remove a one-shot timer; it stays in the list, not running. Apart from
 * the timers, curGameTime follows the clock in coarse steps once GamePlay has run.
 */
#include "foundation/TimeHelper.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"

namespace {
double Now() { return static_cast<double>(engine::Engine::Current().Time()); }
}  // namespace

Timer::Timer(std::string key, double curTime, double maxTime, runtime::Handler callBack, bool isLoop,
             runtime::Handler realTimeCallBack)
    : IsLoop(isLoop), CurTime(curTime), MaxTime(maxTime), CallBack(std::move(callBack)),
      RealTimeCallBack(std::move(realTimeCallBack)) {
  Key = std::move(key);
}

void Timer::Play() { IsPlayTime = true; }

// Unlike Play(), this restarts the count from now; the argument is ignored.
void Timer::Play(double) {
  IsPlayTime = true;
  CurTime = Now();
}

// The timer stays in its list but loses its handlers, so Continue cannot revive it; PlayTime has
// to replace it.
void Timer::Stop() {
  CallBack = nullptr;
  RealTimeCallBack = nullptr;
  IsPlayTime = false;
  CurTime = 0;
  MaxTime = 0;
}

void Timer::Add(const runtime::Box& other) {
  if (auto t = other.As<Timer>()) Add(*t);
}

// Key and tickPass stay this timer's own, so it is still found under its old name.
void Timer::Add(const Timer& other) {
  IsLoop = other.IsLoop;
  CurTime = other.CurTime;
  MaxTime = other.MaxTime;
  CallBack = other.CallBack;
  RealTimeCallBack = other.RealTimeCallBack;
  IsPlayTime = false;
}

bool ZuHelperTimers::TryKeyGetValue(const std::vector<std::shared_ptr<Timer>>& list, const std::string& key,
                                    std::shared_ptr<Timer>& value) {
  value = nullptr;
  for (const auto& t : list)
    if (t && t->Key == key) {
      value = t;
      return true;
    }
  return false;
}

// The value must not be null, since its Key is read. Replacing in place keeps the timer's turn in
// the calling order.
void ZuHelperTimers::AddListKeyValue(std::vector<std::shared_ptr<Timer>>& list, std::shared_ptr<Timer> value) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (*it && (*it)->Key == value->Key) {
      *it = std::move(value);
      return;
    }
  list.push_back(std::move(value));
}

std::shared_ptr<Timer> TimeHelper::Find(const std::string& key) const {
  std::shared_ptr<Timer> t;
  ZuHelperTimers::TryKeyGetValue(TimerDic, key, t);
  return t;
}

void TimeHelper::PlayTime(const std::string& key, double duration, const runtime::Handler& callBack, bool isLoop,
                          const runtime::Handler& realTimeCallBack) {
  if (key == "InstantiateConsumer") engine::Log::Error("InstantiateConsumer");
  auto timer = std::make_shared<Timer>(key, Now(), duration, callBack, isLoop, realTimeCallBack);
  ZuHelperTimers::AddListKeyValue(TimerDic, timer);
  timer->Play();
}

void TimeHelper::PlayTime(const std::string& key, double duration, double, const runtime::Handler& callBack,
                          bool isLoop, const runtime::Handler& realTimeCallBack) {
  PlayTime(key, duration, callBack, isLoop, realTimeCallBack);
}

void TimeHelper::StopTime(const std::string& key) {
  if (auto t = Find(key)) t->Stop();
}
void TimeHelper::PauseTime(const std::string& key) {
  if (auto t = Find(key)) t->Pause();
}
void TimeHelper::ContinueTime(const std::string& key) {
  if (auto t = Find(key)) t->Continue();
}
void TimeHelper::SetTime(const std::string& key, float seconds) {
  if (auto t = Find(key)) t->SetTime(seconds);
}
// Shortens the duration, not the start: 10 seconds less 4, with 3 already gone, leaves 3. A
// looping timer keeps the shorter period.
void TimeHelper::MinusTime(const std::string& key, float seconds) {
  if (auto t = Find(key)) t->MinusTime(seconds);
}

void TimeHelper::KillTime(const std::string& key) {
  for (auto it = TimerDic.rbegin(); it != TimerDic.rend(); ++it)
    if (*it && (*it)->Key == key) {
      // A reverse iterator's base() lies one element further on, so next(it).base() is the matched
      // element itself.
      TimerDic.erase(std::next(it).base());
      return;
    }
}

void TimeHelper::GamePlay(const runtime::Box&) {
  isPlayGameTime = true;
  curGameTime = static_cast<float>(Now());
}

void TimeHelper::Init() {
  curGameTime = 0;
  isPlayGameTime = false;
  EventManager::inst().AddListener(EventName::GAME_STATE_PLAY, runtime::Handler(this, &TimeHelper::GamePlay));
}

void TimeHelper::Tick() {
  const GameState state = GameManager::inst()->curGameState();
  if (state != GameState::Play && state != GameState::Continue) return;
  const double now = Now();
  // Moves only after a full second: from a mark of 50.0, a tick at 50.4 changes nothing and one at
  // 51.02 sets 51.02.
  if (isPlayGameTime && now - curGameTime >= 1.0) curGameTime = static_cast<float>(now);
  // Callbacks may start, replace or kill timers, shifting the list: after one
  // ran, the walk starts over and passes the timers this pass already visited,
  // so no timer is skipped and none runs twice.
  const std::uint64_t pass = ++tickPasses;
  for (std::size_t i = 0; i < TimerDic.size(); ++i) {
    const std::shared_ptr<Timer> timer = TimerDic[i];  // kept even if a callback replaces it
    if (!timer || timer->tickPass == pass) continue;
    timer->tickPass = pass;
    if (timer->CallBack.Expired() || timer->RealTimeCallBack.Expired()) {
      // Its component was destroyed: the timer can call nothing any more.
      TimerDic.erase(TimerDic.begin() + static_cast<std::ptrdiff_t>(i));
      // At index 0 this wraps round, which is defined for unsigned values, and the loop's ++i
      // brings it back to 0.
      --i;
      continue;
    }
    if (!timer->IsPlayTime) continue;
    const double elapsed = now - timer->CurTime;
    bool called = false;
    if (elapsed >= timer->MaxTime && timer->CallBack) {
      // The handler gets the real elapsed time: started at 100 with duration 5, a tick at 105.2
      // passes about 5.2.
      timer->CallBack(runtime::Box(elapsed));
      called = true;
      if (timer->IsLoop) {
        // The next period counts from this call, so lateness is not made up: a 1 second loop that
        // fires at 1.3 is next due at 2.3.
        timer->CurTime = Now();
      } else {
        // If the callback played the same key again, the list now holds a new Timer; this clears
        // the flag on the old one only.
        timer->IsPlayTime = false;
      }
    }
    if (timer->RealTimeCallBack) {
      // Also runs in the tick that fires the timer, when the remainder is usually zero or below.
      timer->RealTimeCallBack(runtime::Box(timer->MaxTime - elapsed));
      called = true;
    }
    // The walk restarts, by wrapping to 0, only if this timer has left its slot. A timer appended
    // at the end needs no restart, as the loop rereads the size.
    if (called && (i >= TimerDic.size() || TimerDic[i] != timer)) i = static_cast<std::size_t>(-1);
  }
}
