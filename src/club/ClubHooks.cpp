/*
 * Stands in for the club's managers by writing most calls to CallRecord, with id and time for the
 * offline earnings. Only the chapter lookup keeps real state.
 */
#include "club/ClubHooks.h"

#include "engine/Log.h"
#include "foundation/CallRecord.h"

ChapterControl::ChapterControl(std::string chapterID) {
  soleID = chapterID;
  configID = chapterID;
  // "chapter:1" gives "1". Without the empty check, substr would start past the end and throw.
  chapterIndex = chapterID.empty() ? std::string() : chapterID.substr(chapterID.size() - 1);
}

void ChapterControl::StartOfflineEarnings(const runtime::DateTime& now) {
  CallRecord::Add("ChapterControl.StartOfflineEarnings(" + soleID + "," + now.ToString() + ")");
}

void ChapterControl::EndOfflineEarnings(const runtime::DateTime& now) {
  CallRecord::Add("ChapterControl.EndOfflineEarnings(" + soleID + "," + now.ToString() + ")");
}

void ChapterManager::Init() { CallRecord::Add("ChapterManager.Init"); }

void ChapterManager::PlayGame() { CallRecord::Add("ChapterManager.PlayGame"); }

ChapterControl* ChapterManager::GetCurChapterControl() {
  // The first lookup creates the chapter that curChapterID names by default; any other id is
  // logged and gives null.
  if (chapters.empty()) chapters.emplace("chapter:1", std::make_shared<ChapterControl>("chapter:1"));
  auto it = chapters.find(curChapterID);
  if (it == chapters.end()) {
    engine::Log::Error("not find chapter control: " + curChapterID);
    return nullptr;
  }
  return it->second.get();
}

void ChargesManager::Init() { CallRecord::Add("ChargesManager.Init"); }
void EffectManager::Init() { CallRecord::Add("EffectManager.Init"); }
void ConsumerManager::Awake() { CallRecord::Add("ConsumerManager.Create"); }
