#include "club/ChapterControl.h"

#include "foundation/CallRecord.h"

ChapterControl::ChapterControl(std::string chapterID) {
  soleID = chapterID;
  configID = chapterID;
  chapterIndex = chapterID.empty() ? std::string() : chapterID.substr(chapterID.size() - 1);
}

void ChapterControl::StartOfflineEarnings(const runtime::DateTime& now) {
  CallRecord::Add("ChapterControl.StartOfflineEarnings(" + soleID + "," + now.ToString() + ")");
}

void ChapterControl::EndOfflineEarnings(const runtime::DateTime& now) {
  CallRecord::Add("ChapterControl.EndOfflineEarnings(" + soleID + "," + now.ToString() + ")");
}
