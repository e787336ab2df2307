#pragma once
// One achievement kind: a chain of tiers from the achievement table, each
// with a goal and a token reward. The claimed count says which tier is
// current; after the last tier the kind is complete.
#include <optional>
#include <string>
#include <vector>

#include "foundation/CommonEnum.h"

struct ConfigAchievement;

class AchievementBase {
 public:
  explicit AchievementBase(CommonEnum::AchievementType type);
  virtual ~AchievementBase() = default;

  CommonEnum::AchievementType type;
  std::optional<std::string> curGetRewardProgress;
  std::optional<CommonEnum::MoneyType> rewardType;
  std::optional<std::vector<const ConfigAchievement*>> rewardsConfig;
  bool isComplete = false;
  std::optional<std::string> isCompleteString;
  std::optional<std::string> CurTargetSoleID;
  std::optional<std::string> curItemName;
  float curTargetValue = 0;

  virtual bool IsCanGetReward();
  virtual bool IsComplete();
  virtual void IsComplete(bool value);
  virtual float GetCurValue() { return 0; }
  virtual std::string GetCurItemName();
  // The message is the failure text shown to the player.
  virtual bool GetReward(std::string& message);

  std::string GetDataKey() const;
  std::string GetDataKey_IsComplete() const;
  std::string GetCurGetRewardProgress();
  const std::vector<const ConfigAchievement*>& GetRewardConfigs();
  const ConfigAchievement* GetCurRewardConfig();
  CommonEnum::MoneyType GetRewardType();
  float GetCurTargetValue();
  std::string GetCurTargetSoleID();

 private:
  void RefreshCaches();
};
