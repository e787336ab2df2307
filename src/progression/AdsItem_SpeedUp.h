#pragma once
// The offer of faster training on every device of the current chapter; while
// active, a loop taps the devices every frame.
#include "engine/tween/Tweens.h"
#include "progression/AdsItemBase.h"

class AdsItem_SpeedUp : public AdsItemBase {
 public:
  AdsItem_SpeedUp() : AdsItemBase(AdsType::SpeedUp) {}
  ~AdsItem_SpeedUp() override { StopEffectLoop(); }
  void Kill() override;
  void Active(double seconds) override;
  void Close(double seconds) override;

  bool HasEffectLoop() const { return SpeedUpEffectLoops.IsActive(); }

 private:
  void StopEffectLoop();
  engine::Tween SpeedUpEffectLoops;
};
