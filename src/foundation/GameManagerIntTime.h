#pragma once
// Facilities that stand ready but that the running game does not start:
// the network time, scene and ad bookkeeping records, coloured log text.
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "foundation/GameManager.h"
#include "foundation/Singleton.h"
#include "platform/ZuAdsManager.h"
#include "runtime/DateTime.h"
#include "runtime/Handler.h"

class GameManager::IntTime : public engine::Component {
 public:
  // The time service's address: its host is a setting.
  std::string timeURL;

  IntTime();
  void GetDateTime(const runtime::Handler& callBack);
  std::shared_ptr<engine::Routine> GetDateTime_IEnumerator(const runtime::Handler& callBack);
  // The local date-time of a service answer; none when it is not a number.
  static std::optional<runtime::DateTime> ParseAnswer(const std::string& text, int utcOffsetMinutes);
};

struct GameSceneInfo {
  std::string SceneID;
  std::string Name;
};

class GameInfoManager : public foundation::SingletonTemplate<GameInfoManager> {
 public:
  std::vector<GameSceneInfo>& GetSceneInfos();
  void Init();

 private:
  std::unique_ptr<std::vector<GameSceneInfo>> sceneInfos;
};

struct GameAdsInfo {
  ZuAdsManager::AdsType AdsType = ZuAdsManager::AdsType::Default;
  ZuAdsManager::AdsState stateType = ZuAdsManager::AdsState::Default;
  runtime::DateTime startDateTime;
  runtime::Handler callBack;
  float showTime = 0;
  int adsChildType = 0;
  void Init(ZuAdsManager::AdsType type, ZuAdsManager::AdsState state, runtime::DateTime start,
            const runtime::Handler& callback, float show, int childType);
};

class DebugHelper : public foundation::SingletonTemplate<DebugHelper> {
 public:
  static constexpr const char* DebugColor_Yellow = "<color=yellow>{0}</color>";
  static constexpr const char* DebugColor_Red = "<color=red>{0}</color>";
  static constexpr const char* DebugColor_Blue = "<color=blue>{0}</color>";
  static constexpr const char* DebugColor_White = "<color=white>{0}</color>";
  static std::string DebugLog_Yellow(const std::string& text);
};
