#pragma once
// Keyed timers on engine time. They tick only while the game is in Play or
// Continue, so every timed process stands still otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingletonBehaviour.h"
#include "runtime/Box.h"
#include "runtime/Handler.h"

class ZuListBase {
 public:
  virtual ~ZuListBase() = default;
  std::string Key;
  virtual void Add(const runtime::Box&) {}
};

class Timer : public ZuListBase {
 public:
  Timer() = default;
  Timer(std::string key, double curTime, double maxTime, runtime::Handler callBack, bool isLoop,
        runtime::Handler realTimeCallBack);

  bool IsLoop = false;
  bool IsPlayTime = false;
  double CurTime = 0;
  double MaxTime = 0;
  runtime::Handler CallBack;
  runtime::Handler RealTimeCallBack;
  // The pass of TimeHelper::Tick that last visited this timer.
  std::uint64_t tickPass = 0;

  void Play();
  void Play(double startTime);
  void Stop();
  void Pause() { IsPlayTime = false; }
  void Continue() { IsPlayTime = true; }
  void SetTime(float seconds) { MaxTime = seconds; }
  void MinusTime(float seconds) { MaxTime -= seconds; }
  void Reset() { CurTime = 0; }
  void Add(const runtime::Box& other) override;
  // Copies another timer's content, leaving this one not running.
  void Add(const Timer& other);
};

namespace ZuHelperTimers {
// The first timer with the key; false and null when none.
bool TryKeyGetValue(const std::vector<std::shared_ptr<Timer>>& list, const std::string& key,
                    std::shared_ptr<Timer>& value);
// Takes the place of the last timer with the same key, else goes to the end.
void AddListKeyValue(std::vector<std::shared_ptr<Timer>>& list, std::shared_ptr<Timer> value);
}  // namespace ZuHelperTimers

class TimeHelper : public foundation::SingletonBehaviour<TimeHelper> {
 public:
  void PlayTime(const std::string& key, double duration, const runtime::Handler& callBack, bool isLoop = false,
                const runtime::Handler& realTimeCallBack = runtime::Handler());
  // The start time is not used: a timer always starts now.
  void PlayTime(const std::string& key, double duration, double startTime, const runtime::Handler& callBack,
                bool isLoop, const runtime::Handler& realTimeCallBack);
  void StopTime(const std::string& key);
  void PauseTime(const std::string& key);
  void ContinueTime(const std::string& key);
  void SetTime(const std::string& key, float seconds);
  void MinusTime(const std::string& key, float seconds);
  void KillTime(const std::string& key);
  float GetCurGameTime() const { return curGameTime; }
  void GamePlay(const runtime::Box& ignored);
  void Init();

  std::vector<std::shared_ptr<Timer>>& GetTimers() { return TimerDic; }
  std::shared_ptr<Timer> Find(const std::string& key) const;

  void Update() override { Tick(); }
  void Tick();

 private:
  float curGameTime = 0;
  bool isPlayGameTime = false;
  std::uint64_t tickPasses = 0;
  std::vector<std::shared_ptr<Timer>> TimerDic;
};
