#pragma once
#include <map>
#include <memory>
#include <string>

#include "club/ChapterControl.h"
#include "foundation/SingletonBehaviour.h"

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
