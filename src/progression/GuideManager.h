#pragma once
// The first-run tutorial: a fixed chain of steps, the stored progress and the
// completion flag that also gates the ad slots and offline earnings.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SingletonBehaviour.h"
#include "runtime/Box.h"

struct ConfigGuide;
namespace GuideControl {
class GuideBase;
}

class GuideManager : public foundation::SingletonBehaviour<GuideManager> {
 public:
  static constexpr const char* kCurGuideIndexKey = "CurGuideIndex";
  static constexpr const char* kIsCompleteAllGuideKey = "IsCompleteAllGuide";
  static constexpr const char* kConfigKeyPrefix = "ABTest1181_Guide";

  void Init();
  void GamePlay();
  // The stored flag "IsCompleteAllGuide", read once.
  bool IsCompleteAllGuide();
  // The step the player is on and whether its trigger has fired.
  int GetCurGuideIndex();
  bool GetCurIsTrigget();
  bool GetIsTrigget(int guideIndex);
  int GetGuideMaxIndex();
  std::string GetCurConfigKeyPrefix();
  const std::vector<const ConfigGuide*>& GetConfigs();
  const std::map<int, std::shared_ptr<GuideControl::GuideBase>>& GetGuideBaseDic();

  void OnActive(const runtime::Box& ignored);
  void OnActive(int guideIndex);
  void OnMethod(int guideIndex);
  void OnKill(int guideIndex);
  // Finishes the current step; true when a further step became current.
  bool NextGuide();

  std::string oldPrefix;
  std::string isCompleteAllGuide_String;
  bool isCompleteAllGuide_Bool = false;

 private:
  GuideControl::GuideBase* Step(int guideIndex);
  void OnActiveEvent(const runtime::Box& ignored) { OnActive(ignored); }

  std::unique_ptr<std::map<int, std::shared_ptr<GuideControl::GuideBase>>> guideBaseDic;
  std::optional<std::vector<const ConfigGuide*>> configs;
  int guideMaxIndex = 0;
  std::string curGuideIndex;
};
