#pragma once
// The rule of one task kind: what level counts and whether the current task is met.
#include <cstdint>
#include <string>

#include "foundation/CommonEnum.h"

namespace TaskControl {

class TaskBase {
 public:
  explicit TaskBase(CommonEnum::TaskType type) : type(type) {}
  virtual ~TaskBase() = default;

  CommonEnum::TaskType type;

  // The chapter level for ChapterLevel, else the level of the current chapter's attribute `targetValue`.
  std::int32_t GetCurLevel(const std::string& targetValue);
  virtual bool GetIsCanGet(const std::string& targetValue);
  bool GetReward(CommonEnum::MoneyType rewardType, const std::string& value);
};

}  // namespace TaskControl
