/*
 * Creates the achievement objects on first access and serves them by type or as a list. Each
 * getter passes through Build, so callers need no set-up call.
 */
#include "progression/AchievementManager.h"

#include "engine/Log.h"
#include "progression/AchievementControl_TurntableNumber.h"
#include "progression/AchievementControl_UnlockConsumer.h"
#include "progression/AchievementControl_UnlockTutor.h"
#include "progression/AchievementControl_UpgradeConsumer.h"
#include "progression/AchievementControl_UpgradeTutor.h"
#include "progression/AchievementControl_WatchAdsNumber.h"

void AchievementManager::Build() {
  // The map doubles as the "already built" mark. A second pass would replace it, freeing the
  // objects the list still points to.
  if (achievementControlDic) return;
  achievementControlDic = std::make_unique<AchievementControlDic>();
  const std::shared_ptr<AchievementBase> kinds[] = {
      std::make_shared<AchievementControl_TurntableNumber>(), std::make_shared<AchievementControl_WatchAdsNumber>(),
      std::make_shared<AchievementControl_UnlockTutor>(),     std::make_shared<AchievementControl_UnlockConsumer>(),
      std::make_shared<AchievementControl_UpgradeTutor>(),    std::make_shared<AchievementControl_UpgradeConsumer>()};
  for (const auto& k : kinds) {
    (*achievementControlDic)[k->type] = k;
    // The list only borrows the pointers, and the map owns the objects. It keeps the array's
    // order, whereas the map sorts by enum value.
    achievementControlList.push_back(k.get());
  }
}

const AchievementManager::AchievementControlDic& AchievementManager::GetAchievementControlDic() {
  Build();
  return *achievementControlDic;
}

const std::vector<AchievementBase*>& AchievementManager::GetAchievementControlList() {
  Build();
  return achievementControlList;
}

// Null for a type that has no object, so callers must check.
AchievementBase* AchievementManager::GetAchievementControlItem(CommonEnum::AchievementType type) {
  const auto& dic = GetAchievementControlDic();
  if (auto it = dic.find(type); it != dic.end()) return it->second.get();
  engine::Log::Info("没有找到 <" + EnumName(type) + "> 相关的 AchievementBase ！");
  return nullptr;
}
