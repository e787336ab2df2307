/*
 * Turns the level into a value that grows linearly from a config row, and redraws the queue label
 * of the current chapter after an unlock or a successful upgrade.
 */
#include "club/Item1.h"

#include "club/ChapterManager.h"
#include "engine/Log.h"
#include "runtime/NumberText.h"
#include "tables/ConfigValueBase.h"

namespace Chapter {

namespace {
void RefreshQueueLabel() {
  if (ChapterControl* cur = ChapterManager::inst()->GetCurChapterControl()) cur->AddShowQueueNumber();
}
}  // namespace

Item1::Item1(const std::string& chapterID, const runtime::Handler& onUpgrade)
    : AttributeBase(CommonEnum::GF_StatusRecordType::Item_1) {
  Init(1, chapterID, "item1", onUpgrade);
}

void Item1::Unlock(const runtime::Handler& callBack) {
  AttributeBase::Unlock(callBack);
  RefreshQueueLabel();
}

void Item1::Upgrade(const runtime::Handler& callBack) {
  if (!UpgradeCommon(callBack)) return;
  Report(GetOtherValue().value.value_or(""));
  RefreshQueueLabel();
}

const Value& Item1::GetOtherValue() {
  // The text is kept per level, so a level change is enough to force a new calculation.
  if (otherValue.level == level && otherValue.value) return otherValue;
  const ConfigValueBase* row = GetConfig();
  float v = 0.0f;
  if (row) {
    // Steps count from the row's initial level: with baseValue 5, _a 1 and intiLevel 1, level 4
    // gives 5 + 1 x 3 = 8.
    const float steps = static_cast<float>(level - row->intiLevel);
    const float grown = row->_a * steps;
    v = row->baseValue + grown;
  } else {
    engine::Log::Error(" config is null !  < item1 >");
  }
  otherValue.value = runtime::GeneralText(v);
  otherValue.level = level;
  return otherValue;
}

}  // namespace Chapter
