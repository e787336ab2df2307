#include "progression/GuideManager.h"

#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/DataManager.h"
#include "foundation/TextParse.h"

void GuideManager::Init() { CallRecord::Add("GuideManager.Init"); }

bool GuideManager::IsCompleteAllGuide() {
  if (complete) return *complete;
  std::string text;
  bool value = false;
  if (DataManager::inst().GetData("IsCompleteAllGuide", text)) {
    if (auto parsed = ParseFlag(text)) {
      value = *parsed;
    } else {
      engine::Log::Error("<" + text + "> 转化bool失败");
    }
  }
  complete = value;
  return value;
}

// The tutorial's steps are not built yet: no step is ever triggered.
int GuideManager::GetCurGuideIndex() { return 0; }
bool GuideManager::GetCurIsTrigget() { return false; }
