#pragma once
// A student type: who visits the clubs and how much each visit pays; its
// output and experience bonuses grow with its level.
#include <cstdint>
#include <optional>
#include <string>

#include "club/CommonControlBase.h"
#include "runtime/Decimal.h"

struct ConfigValueStudent;

class ConsumerAttribute : public CommonControlBase {
 public:
  struct Value {
    std::int32_t level = -1;
    std::string value = "0";
  };

  explicit ConsumerAttribute(const ConfigConsumer* row, CommonType type = CommonType::Consumer);

  std::optional<std::string> GetUpgradeNeedValue() override;
  std::optional<std::string> GetUnlockNeedValue() override;
  bool Upgrade(std::int32_t level) override;
  bool Upgrade() override;
  bool Unlock() override;
  void OnUnlock(std::int32_t level) override;

  // Bonus fractions at the current level.
  double GetOutputValueUp();
  double GetExpValueUp();
  // The same in percent, at the current and the next level.
  runtime::Decimal GetOutputValueUp_UI();
  runtime::Decimal GetExpValueUp_UI();
  runtime::Decimal GetNextOutputValueUp_UI();
  runtime::Decimal GetNextExpValueUp_UI();
  // Index 1 the output bonus, any other the experience bonus.
  std::string GetEffectValue_UI(std::int32_t index, std::int32_t level);
  // One visit of this type before the device level, in the current or the given chapter.
  runtime::Decimal GetCurOutputValue();
  runtime::Decimal GetSpecifiedCurOutputValue(const std::string& chapterID);
  bool GetIsCanUnlockCondition();
  const ConfigValueStudent* GetConfigValueStudent();

  std::optional<std::string> getEffectValue_UI;
  Value upgradeNeed, outputValueUp, expValueUp, nextOutputValueUp_UI, nextExpValueUp_UI;
  std::optional<std::string> unlockNeedCache;

 private:
  std::int32_t ClampedLevel() const;
  void JoinUnlockList();
  bool studentRead_ = false;
  const ConfigValueStudent* configValueStudent_ = nullptr;
};
