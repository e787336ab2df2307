// The floor-tap boost: faster walks and shorter training while taps keep coming.
#include "club/ConsumerManager.h"
#include "foundation/TimeHelper.h"

// Each student clamps the doubled value to 2 before adding 1, so a current speed of 0.5 lifts the
// factor from 1.5 to 2.
void ConsumerManager::TouchSpeedUp() {
  const float m = GetCurMoveSpeed();
  SetMoveSpeed(m + m);
  MinusUseDeviceTime(GetCurUseDeviceTime() / touchSpeedUpMultiplying_UseTime);
  isCanRestoreTouchSpeedUp = true;
}

void ConsumerManager::RestoreSpeedUp() {
  // Only the first call after a tap starts the timer.
  if (!isCanRestoreTouchSpeedUp) return;
  isCanRestoreTouchSpeedUp = false;
  engine::Ref<ConsumerManager> self = ref<ConsumerManager>();
  TimeHelper::inst()->PlayTime(TouchSpeedUpTimeKey, dampingTime, runtime::Handler::Lambda([self] {
    if (ConsumerManager* m = self.get()) m->SetMoveSpeed(m->GetCurMoveSpeed());
  }));
}
