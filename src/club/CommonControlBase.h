#pragma once
// An entry of the two token-priced rosters (student types and tutors): a
// level with its maximum, locked or unlocked, token prices to unlock and for
// the next level, and its level stored under its own key.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/CommonEnum.h"

struct ConfigConsumer;
struct ConfigTutor;

class CommonControlBase : public CommonObjectBase {
 public:
  enum class CommonType : std::int32_t { Default = 0, Tutor = 1, Consumer = 2 };
  static constexpr const char* upgradeNeed_VariableName = "upgradeNeed";

  CommonControlBase(const ConfigConsumer* row, CommonType type);
  CommonControlBase(const ConfigTutor* row, CommonType type);
  ~CommonControlBase() override = default;

  CommonType curCommonType = CommonType::Default;
  std::optional<std::string> cacheName;
  std::optional<std::string> description;
  std::int32_t level = 0;
  std::int32_t maxLevel = 0;
  std::string positionPath;
  std::string unlockNeed;
  std::string modelName;
  std::optional<std::string> effectItem1, effectItem2, nextEffectItem1, nextEffectItem2;
  std::string unlockCondition;
  const ConfigTutor* configTutor = nullptr;
  const ConfigConsumer* configConsumer = nullptr;

  std::int32_t GetMaxLevel() const { return maxLevel; }
  std::int32_t GetLevel() const { return level; }
  bool GetIsUnlock() const { return isUnlock; }
  const std::string& GetModelID() const { return modelName; }
  bool GetIsLevelMax() const { return level >= maxLevel; }
  // Kept as the rosters show it: true for a locked entry whose level price the tokens cover.
  bool GetIsCanUpgrade();
  bool GetIsCanUnlock();
  // "ConsumerLevel<id>", "TutorLevel<id>", or empty.
  std::string GetDataKey() const;
  const std::string& GetName();
  const std::string& GetDescription();

  virtual std::optional<std::string> GetUpgradeNeedValue() { return std::nullopt; }
  virtual std::optional<std::string> GetUnlockNeedValue() { return unlockNeed; }
  // Sets a level (cards): unbounded, unlocks a locked entry.
  virtual bool Upgrade(std::int32_t level);
  // Buys one level with tokens; false, changing nothing, when locked, at the
  // maximum or when the tokens do not cover the price.
  virtual bool Upgrade();
  // Buys the unlock; false, changing nothing, when already unlocked or short of tokens.
  virtual bool Unlock();
  virtual void OnUnlock(std::int32_t level);

  // A tutor's model, made on first need at the scene root and stood at its
  // place in the chapter's shown model; nothing for a student type.
  virtual void ShowModel();
  // Shows or hides the model, if there is one.
  void Active(bool active);

 protected:
  // The stored level, or the A/B group's first tutor.
  void ReadStoredLevel();
  // The level references of the row at the current and the next level.
  void RefreshEffectItems();
  // The tracking source of "useDiamond".
  std::int32_t UseDiamondSource() const;

 private:
  std::string nameText_, descriptionText_;
};
