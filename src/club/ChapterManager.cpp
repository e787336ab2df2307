#include "club/ChapterManager.h"

#include "engine/Log.h"
#include "foundation/CallRecord.h"

void ChapterManager::Init() { CallRecord::Add("ChapterManager.Init"); }

void ChapterManager::PlayGame() { CallRecord::Add("ChapterManager.PlayGame"); }

ChapterControl* ChapterManager::GetCurChapterControl() {
  if (chapters.empty()) chapters.emplace("chapter:1", std::make_shared<ChapterControl>("chapter:1"));
  auto it = chapters.find(curChapterID);
  if (it == chapters.end()) {
    engine::Log::Error("not find chapter control: " + curChapterID);
    return nullptr;
  }
  return it->second.get();
}
