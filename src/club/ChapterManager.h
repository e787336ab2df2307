#pragma once
// The chapters and what belongs to the player rather than to one chapter:
// which chapter is current, the token balance, the prize wheel's token pool
// and spin count, and the floor-tap series.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "club/ChapterControl.h"
#include "engine/Node.h"
#include "foundation/CommonEnum.h"
#include "foundation/SingletonBehaviour.h"
#include "runtime/Box.h"

class ChapterManager : public foundation::SingletonBehaviour<ChapterManager> {
 public:
  using OfflineEarningType = ::OfflineEarningType;
  using ChapterControlDic = std::map<std::string, std::shared_ptr<ChapterControl>>;

  inline static const std::string touchSpeedUp_ModelPath = "Parent/BlackFloor";
  static constexpr std::int32_t touchCountMin = 3;
  static constexpr float touchIntervalTime = 0.3f;

  void Init();
  const ChapterControlDic& GetChapterControlDic();
  // The chapters in table order.
  const std::vector<std::shared_ptr<ChapterControl>>& GetChapterControlList();
  std::string GetCurChapterID();
  ChapterControl* GetCurChapterControl();
  void PlayGame();
  void SwitchScene(const std::optional<std::string>& chapterID);
  void KillAll();
  // Instantiates (once) and shows the current chapter's model; none hides them all.
  void RefreshObj(const std::optional<std::string>& modelID);
  // The chapter's root node, made on first use; models and decorations live under it.
  engine::Node* GetParentTransformItem(const std::string& chapterID);
  const std::vector<std::pair<std::string, engine::Ref<engine::Node>>>& GetParentTransform() { return parentTransform; }
  // chapter id -> (model id -> instance), in creation order.
  using ModelCache = std::vector<std::pair<std::string, engine::Ref<engine::Node>>>;
  std::vector<std::pair<std::string, ModelCache>>& SetCacheObjDic() { return cacheObjDic; }
  // The cached instance of a chapter's model, or null.
  engine::Node* CachedModel(const std::string& chapterID, const std::string& modelID);
  // A node inside the current chapter's shown model.
  bool GetTargetPosition(const std::string& path, engine::Node*& target);
  std::int32_t CurAgentTypeID() const { return curAgentTypeID; }

  std::string GetToken();
  void AddToken(const std::optional<std::string>& value, CommonEnum::GF_source_GetDiamond source,
                const std::optional<std::string>& achievementID = std::nullopt, bool isDebugAdd = false);
  void MinusToken(const std::optional<std::string>& value);
  bool IsUseToken(const std::optional<std::string>& unlockNeed);

  double GetTokenPoolValue();
  void AddTokenPool(double value);
  bool IsEnforcementGetTokenPool();
  void GetRewardTokenPool();

  std::int32_t GetTurntableTotalNumber();
  void AddTurntableTotalNumber();

  void TouchSpeedUp(const runtime::Box& ignored = runtime::Box());

  std::string curChapterId;
  std::string curToken;
  double tokenPoolValue = 0;
  std::int32_t TurntableTotalNumber = 0;
  std::int32_t curAgentTypeID = 0;
  std::int32_t touchCount = 0;
  float lastTouchTime = 0;

 private:
  std::vector<std::shared_ptr<ChapterControl>> chapterControlList;
  std::vector<std::pair<std::string, engine::Ref<engine::Node>>> parentTransform;
  std::vector<std::pair<std::string, ModelCache>> cacheObjDic;
  void ShowModels(const std::string& chapterID, const std::string& modelID);
  std::unique_ptr<ChapterControlDic> chapterControlDic;
};
