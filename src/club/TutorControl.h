/*
 * Adds bonus and price texts to the common control, each cached by level, and fetches the value
 * row on demand.
 */
#pragma once
// A tutor: one club-wide bonus of the kind its row names, growing with its level.
#include <cstdint>
#include <optional>
#include <string>

#include "club/CommonControlBase.h"
#include "club/TutorManager.h"

struct ConfigValueTutor;

class TutorControl : public CommonControlBase {
 public:
  struct Value {
    // Bonus levels are clamped to 0 or more, so -1 matches none of them and forces the first
    // computation.
    std::int32_t level = -1;
    std::string value = "0";
  };

  explicit TutorControl(const ConfigTutor* row, CommonType type = CommonType::Tutor);

  // The bonus, a decimal text.
  const std::string& GetEffectValue();
  // Both arguments are ignored; the text shows the bonus at the current level.
  std::string GetEffectValue_UI(std::int32_t index, std::int32_t level);
  const std::optional<std::string>& GetEffectValue_UIString();
  std::optional<std::string> GetUpgradeNeedValue() override;
  std::optional<std::string> GetUnlockNeedValue() override;
  bool Upgrade(std::int32_t level) override;
  bool Upgrade() override;
  const ConfigValueTutor* GetConfigValueTutor();

  TutorManager::ExtraValueType extraValueType = TutorManager::ExtraValueType::VendingOutput;
  std::optional<std::string> getEffectValue_UI;
  // Set even when no text was found, so the language lookup is not repeated.
  bool templateRead = false;
  Value effectItem1Value, upgradeNeed, unlockNeedValue;

 private:
  bool valueRead_ = false;
  const ConfigValueTutor* configValueTutor_ = nullptr;
};
