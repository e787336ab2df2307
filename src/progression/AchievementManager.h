/*
 * Owns the achievement objects and hands them out in two views, a map by type and a list in build
 * order, both filled on first use.
 */
#pragma once
// The six achievement kinds, one object each for the whole run.
#include <map>
#include <memory>
#include <vector>

#include "foundation/CommonEnum.h"
#include "foundation/SingletonBehaviour.h"
#include "progression/AchievementBase.h"

class AchievementManager : public foundation::SingletonBehaviour<AchievementManager> {
 public:
  using AchievementControlDic = std::map<CommonEnum::AchievementType, std::shared_ptr<AchievementBase>>;

  // Empty because the getters build on demand.
  void Init() {}
  const AchievementControlDic& GetAchievementControlDic();
  const std::vector<AchievementBase*>& GetAchievementControlList();
  AchievementBase* GetAchievementControlItem(CommonEnum::AchievementType type);

 private:
  void Build();
  // Null until the first Build; must outlive the raw pointers in the list.
  std::unique_ptr<AchievementControlDic> achievementControlDic;
  std::vector<AchievementBase*> achievementControlList;
};
