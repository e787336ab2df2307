#pragma once
// The club's managers as the start-up and focus routine reach them; their
// behaviour grows with the club simulation.
#include <map>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "foundation/CommonEnum.h"
#include "foundation/Singleton.h"
#include "foundation/SingletonBehaviour.h"
#include "runtime/DateTime.h"

class ChapterControl : public CommonObjectBase {
 public:
  explicit ChapterControl(std::string chapterID);
  std::string chapterIndex;  // the id's last character
  int GetLevel() const { return level; }
  void StartOfflineEarnings(const runtime::DateTime& now);
  void EndOfflineEarnings(const runtime::DateTime& now);
  int level = 1;
};

class ChapterManager : public foundation::SingletonBehaviour<ChapterManager> {
 public:
  void Init();
  void PlayGame();
  ChapterControl* GetCurChapterControl();
  std::string GetCurChapterID() const { return curChapterID; }
  std::string curChapterID = "chapter:1";

 private:
  std::map<std::string, std::shared_ptr<ChapterControl>> chapters;
};

class ChargesManager : public foundation::SingletonTemplate<ChargesManager> {
 public:
  void Init();
};

class EffectManager : public foundation::SingletonTemplate<EffectManager> {
 public:
  void Init();
};

class ConsumerManager : public foundation::SingletonBehaviour<ConsumerManager> {
 public:
  void Awake() override;
};

// The game camera's pan-and-zoom component.
class CameraController_Zu : public engine::Component {};
