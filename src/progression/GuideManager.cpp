/*
 * Drives the tutorial by a single current step number, kept as text in memory and saved on
 * advance. Rows from the config table become step objects on first use, and activation, method and
 * kill calls are forwarded to the step with the given number. Play starts by activating the
 * current step; NextGuide then kills it, saves the following number and activates that one, or
 * records completion after the last. Progress, rows and flag are loaded lazily and cached, so
 * later changes to the stored data go unseen by this object.
 */
#include "progression/GuideManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "foundation/CommonEnum.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/TextParse.h"
#include "platform/AdsManager.h"
#include "platform/AttributionEventHelper.h"
#include "progression/GuideBase.h"
#include "runtime/NumberText.h"
#include "tables/ConfigGuide.h"

void GuideManager::Init() {
  CallRecord::Add("GuideManager.Init");
  // A finished tutorial takes no listener, so ACTIVE_GUIDE events then do nothing here.
  if (IsCompleteAllGuide()) return;
  EventManager::inst().AddListener(EventName::ACTIVE_GUIDE, runtime::Handler(this, &GuideManager::OnActiveEvent));
}

void GuideManager::GamePlay() {
  if (IsCompleteAllGuide()) return;
  // A tutorial resumed at a later step does not report a start.
  if (GetCurGuideIndex() == 1) AttributionEventHelper::TrackEvent(FileName::Attribution_guide_start);
  OnActive(GetCurGuideIndex());
}

bool GuideManager::IsCompleteAllGuide() {
  // The text doubles as the "already read" mark: while it is empty, the flag has not been loaded.
  if (!isCompleteAllGuide_String.empty()) return isCompleteAllGuide_Bool;
  std::string text;
  if (!DataManager::inst().GetData(kIsCompleteAllGuideKey, text)) {
    isCompleteAllGuide_String = "False";
    isCompleteAllGuide_Bool = false;
    return false;
  }
  isCompleteAllGuide_String = text;
  if (auto parsed = ParseFlag(text)) {
    isCompleteAllGuide_Bool = *parsed;
  } else {
    engine::Log::Error("<" + text + ">  转化 bool 失败！");
    isCompleteAllGuide_Bool = false;
  }
  // An empty stored text must not be read again and again.
  if (isCompleteAllGuide_String.empty()) isCompleteAllGuide_String = "False";
  return isCompleteAllGuide_Bool;
}

std::string GuideManager::GetCurConfigKeyPrefix() {
  if (oldPrefix.empty()) oldPrefix = kConfigKeyPrefix;
  return oldPrefix;
}

const std::vector<const ConfigGuide*>& GuideManager::GetConfigs() {
  if (!configs) configs = ConfigGuide::Lis(GetCurConfigKeyPrefix());
  return *configs;
}

// The row count serves as the last step number, so the rows have to be numbered from 1 without
// gaps. Zero means not counted yet.
int GuideManager::GetGuideMaxIndex() {
  if (guideMaxIndex == 0) guideMaxIndex = static_cast<int>(GetConfigs().size());
  return guideMaxIndex;
}

const std::map<int, std::shared_ptr<GuideControl::GuideBase>>& GuideManager::GetGuideBaseDic() {
  if (!guideBaseDic) {
    guideBaseDic = std::make_unique<std::map<int, std::shared_ptr<GuideControl::GuideBase>>>();
    // Keyed by the row's own index, not its position; if two rows share an index, the later one
    // replaces the earlier.
    for (const ConfigGuide* row : GetConfigs()) (*guideBaseDic)[row->index] = std::make_shared<GuideControl::GuideBase>(*row);
  }
  return *guideBaseDic;
}

GuideControl::GuideBase* GuideManager::Step(int guideIndex) {
  const auto& dic = GetGuideBaseDic();
  auto it = dic.find(guideIndex);
  if (it == dic.end()) {
    engine::Log::Error("<" + std::to_string(guideIndex) + "> guide step not found");
    return nullptr;
  }
  return it->second.get();
}

// Loads the stored number once, then answers from the cached text. With nothing stored, or text
// that is no number, the tutorial begins at step 1.
int GuideManager::GetCurGuideIndex() {
  if (!curGuideIndex.empty()) {
    std::int32_t kept = 1;
    runtime::TryParseInt32(curGuideIndex, kept);
    return kept;
  }
  int index = 1;
  std::string stored;
  if (DataManager::inst().GetData(kCurGuideIndexKey, stored)) {
    std::int32_t v = 1;
    if (!runtime::TryParseInt32(stored, v)) {
      engine::Log::Error("<" + stored + "> CurGuideIndex 转化 int 失败！");
      v = 1;
    }
    index = v;
    for (const ConfigGuide* row : GetConfigs()) {
      if (row->index != v) continue;
      // A step that cannot be resumed midway names an earlier or other entry point: with 5 stored
      // and startIndex 3 in row 5, play resumes at 3. -1 keeps the stored step.
      if (row->startIndex != -1) index = row->startIndex;
      break;
    }
  }
  // The inner max keeps the upper bound at 1 or more for an empty table, since clamp needs its low
  // bound not above its high one.
  index = std::clamp(index, 1, std::max(1, GetGuideMaxIndex()));
  curGuideIndex = std::to_string(index);
  return index;
}

bool GuideManager::GetCurIsTrigget() {
  if (IsCompleteAllGuide()) return false;
  return GetIsTrigget(GetCurGuideIndex());
}

bool GuideManager::GetIsTrigget(int guideIndex) {
  GuideControl::GuideBase* step = Step(guideIndex);
  return step && step->IsTrigger();
}

void GuideManager::OnActive(const runtime::Box&) { OnActive(GetCurGuideIndex()); }

void GuideManager::OnActive(int guideIndex) {
  if (GuideControl::GuideBase* step = Step(guideIndex)) step->OnActive();
}

void GuideManager::OnMethod(int guideIndex) {
  if (GuideControl::GuideBase* step = Step(guideIndex)) step->OnMethod();
}

void GuideManager::OnKill(int guideIndex) {
  if (GuideControl::GuideBase* step = Step(guideIndex)) step->OnKill();
}

// The old step is killed before the number moves, and the new number is saved before the next step
// is activated. With 8 steps, leaving 7 saves "8" and returns true; leaving 8 sets the completion
// flag and returns false.
bool GuideManager::NextGuide() {
  if (IsCompleteAllGuide()) return false;
  const int current = GetCurGuideIndex();
  OnKill(current);
  if (current < GetGuideMaxIndex()) {
    curGuideIndex = std::to_string(current + 1);
    DataManager::inst().SaveData(kCurGuideIndexKey, curGuideIndex);
    OnActive(current + 1);
    return true;
  }
  isCompleteAllGuide_Bool = true;
  isCompleteAllGuide_String = "True";
  DataManager::inst().SaveData(kIsCompleteAllGuideKey, "True");
  AttributionEventHelper::TrackEvent(FileName::Attribution_guide_end);
  // Comes after the flag is set, so code run from here that asks for completion already gets true.
  AdsManager::inst()->Init();
  return false;
}
