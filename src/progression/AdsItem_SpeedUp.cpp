/*
 * Ties an endless tween to the item's active period: Active starts it after the base class has
 * run, while Close, Kill and the destructor stop it. The tweened value is ignored, so the tween
 * serves purely as a clock for touching the devices.
 */
#include "progression/AdsItem_SpeedUp.h"

#include "club/ChargesManager.h"
#include "engine/Engine.h"

void AdsItem_SpeedUp::Active(double seconds) {
  // A negative duration changes nothing, not even a loop already running; zero passes and starts
  // one.
  if (seconds < 0) return;
  AdsItemBase::Active(seconds);
  // A second activation must not leave the first loop running with no one to stop it.
  StopEffectLoop();
  SpeedUpEffectLoops = engine::Engine::Current()
                           .tweens()
                           .Float(0.0f, 0.5f, 0.4f,
                                  [](float) {
                                    ChargesManager& devices = ChargesManager::inst();
                                    devices.TouchSpeedUp();
                                    devices.ShowEmoji();
                                  })
                           .SetLoops(-1);
}

void AdsItem_SpeedUp::Close(double seconds) {
  AdsItemBase::Close(seconds);
  StopEffectLoop();
}

void AdsItem_SpeedUp::Kill() {
  AdsStart();
  StopActive();
  StopEffectLoop();
}

void AdsItem_SpeedUp::StopEffectLoop() {
  SpeedUpEffectLoops.Pause();
  SpeedUpEffectLoops.Kill();
  SpeedUpEffectLoops = engine::Tween();
}
