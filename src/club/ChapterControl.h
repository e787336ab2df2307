#pragma once
#include <string>

#include "foundation/CommonEnum.h"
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
