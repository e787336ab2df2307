#pragma once
// Arrival speed-up, and the arrival interval built from it.
#include "club/AttributeBase.h"

struct ConfigValueBase;

namespace Chapter {

class Item2 : public AttributeBase {
 public:
  Item2(const std::string& chapterID, const runtime::Handler& OnUpgrade);
  void Unlock(const runtime::Handler& callBack = {}) override;
  void Upgrade(const runtime::Handler& callBack = {}) override;
  const Value& GetOtherValue() override;
  std::string GetOtherValue_UI() override;
  // Seconds between arrivals; 0 when the value does not read.
  float GetCreateConsumerIntervalTime();
  const ConfigValueBase* GetCreateConsumerIntervalTimeValue();

  Value otherValueUI;

 private:
  bool intervalRead_ = false;
  const ConfigValueBase* createConsumerIntervalTimeValue_ = nullptr;
};

}  // namespace Chapter
