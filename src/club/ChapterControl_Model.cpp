// Which scene model a chapter shows, chosen by the level of attribute 103,
// and the points the club reads from that model's layout record.
#include "club/ChapterControl.h"

#include "club/ChapterManager.h"
#include "club/ChargesManager.h"
#include "club/ConsumerManager.h"
#include "club/Item103.h"
#include "club/Item3.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/ZuHelper.h"
#include "runtime/NumberText.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigManager.h"

using runtime::Box;
using runtime::Decimal;
using runtime::DecimalStatus;

// Each part is "threshold,model", split at its first comma: "5,m2" stores m2 under 5. A part
// without a comma or with an unreadable number is logged and skipped while the rest are kept;
// empty parts are skipped silently. Text that can't be split at all gives an empty map.
std::map<std::int32_t, std::string> ChapterControl::ParseModelThresholds(const std::string& text) {
  std::map<std::int32_t, std::string> out;
  std::vector<std::string> parts;
  if (!ZuHelper::TryStringToListString(text, parts)) return out;
  for (const std::string& part : parts) {
    const std::size_t comma = part.find(',');
    std::int32_t threshold = 0;
    if (comma == std::string::npos || !runtime::TryParseInt32(part.substr(0, comma), threshold)) {
      if (!part.empty()) engine::Log::Error("modelID <" + text + "> -- " + part);
      continue;
    }
    // A repeated threshold: the later pair holds.
    out[threshold] = part.substr(comma + 1);
  }
  return out;
}

const std::map<std::int32_t, std::string>& ChapterControl::GetChapterModelDic() {
  if (!chapterModelDicRead) {
    // Set before the lookup, so a missing row is not searched for again and the map stays empty.
    // Because the map is filled at most once, the pointers ModelIdForLevel returns into it stay
    // valid.
    chapterModelDicRead = true;
    if (const ConfigChapter* row = ConfigChapter::Tem(soleID)) chapterModelDic = ParseModelThresholds(row->modelID);
  }
  return chapterModelDic;
}

const std::string* ChapterControl::ModelIdForLevel(std::int32_t level) {
  // The largest threshold not above the level; choosing and testing for an
  // expansion both use this, so they can never disagree.
  const auto& dic = GetChapterModelDic();
  // upper_bound finds the first threshold above the level, and the entry before it is the one
  // wanted. With thresholds 1, 10 and 20, level 10 stops at 20 and steps back to 10.
  auto it = dic.upper_bound(level);
  // The level is below every threshold, or the map is empty, so there is no entry to step back to.
  if (it == dic.begin()) return nullptr;
  return &std::prev(it)->second;
}

// A missing attribute counts as level 0, which also makes the visit income in OutputWith zero.
std::int32_t ChapterControl::Level103() {
  Chapter::AttributeBase* attribute = GetAttribute("103");
  return attribute ? attribute->GetLevel() : 0;
}

std::string ChapterControl::GetModelDataKey() const { return CurChapterModelIDKey + soleID; }

// A level with no matching threshold leaves the current model in place rather than clearing it.
void ChapterControl::SetCurChapterModelID(std::int32_t level) {
  if (const std::string* id = ModelIdForLevel(level)) curChapterModelID = *id;
}

// The model in memory comes first, then the saved one, and only then the one the level calls for,
// which is saved at once. A saved model therefore outlives a rise in level until
// UpgradeChapterModel changes it. If nothing matches, the result is empty, nothing is saved and
// the next call tries again.
std::string ChapterControl::CurChapterModelID() {
  if (!curChapterModelID.empty()) return curChapterModelID;
  std::string stored;
  if (DataManager::inst().GetData(GetModelDataKey()) && DataManager::inst().GetData(GetModelDataKey(), stored) &&
      !stored.empty()) {
    curChapterModelID = stored;
    return curChapterModelID;
  }
  SetCurChapterModelID(Level103());
  if (!curChapterModelID.empty()) DataManager::inst().SaveData(GetModelDataKey(), curChapterModelID);
  return curChapterModelID;
}

// Unlike the getter of the same name, this takes a level written as text, not a model id.
// Unreadable text changes nothing.
void ChapterControl::CurChapterModelID(const std::string& levelText) {
  std::int32_t level = 0;
  if (!runtime::TryParseInt32(levelText, level)) {
    engine::Log::Info("<" + levelText + "> int.TryParse Error！");
    return;
  }
  SetCurChapterModelID(level);
  if (!curChapterModelID.empty()) DataManager::inst().SaveData(GetModelDataKey(), curChapterModelID);
}

// True when the level of attribute 103 calls for another model than the one in use. Being below
// every threshold is never a reason to refresh.
bool ChapterControl::IsNeedRefreshChapterModel() {
  const std::string* due = ModelIdForLevel(Level103());
  return due && *due != CurChapterModelID();
}

void ChapterControl::UpgradeChapterModel(const runtime::Handler& callBack) {
  const std::int32_t level = Level103();
  // The old id must be read before the setter on the next line overwrites it, since comparing the
  // two is how a real change is recognised.
  const std::string old = CurChapterModelID();
  CurChapterModelID(std::to_string(level));
  const std::string now = CurChapterModelID();
  // Nothing changed, nothing to pay for: the caller's callback is where the price is charged.
  if (now == old) return;
  // The new model is put in place first; the devices, the students' targets and the queue are then
  // fitted to it, in that order.
  ChapterManager::inst()->RefreshObj(now);
  ChargesManager::inst().RefreshDevicePosition(soleID, now);
  // Devices bought while the old model had no slot left for them appear in the new one.
  ChargesManager& devices = ChargesManager::inst();
  const auto deviceCount = [&] {
    const ChargesManager::DeviceList* list = devices.Devices(soleID);
    return list ? list->size() : std::size_t{0};
  };
  // Counted around OnUnlockDevice to learn how many devices it really added: 3 before and 5 after
  // gives two calls to Dequeue. A chapter without a device list counts as 0.
  const std::size_t before = deviceCount();
  devices.OnUnlockDevice(soleID, GetCurDeviceCount());
  const std::size_t created = deviceCount() - before;
  ConsumerManager::inst()->ResetTargetPosition(soleID, now);
  ResetQueue();
  // As after a bought device: each new one takes the head of the queue, once all stand in the new model.
  for (std::size_t i = 0; i < created; ++i)
    if (!Dequeue()) break;
  if (auto* vending = GetAttributeInfoDic().Get<Chapter::Item3>("3")) vending->OnPlayOutput_Vending();
  if (callBack) callBack(Box(GetCurExpandNeedValue().ToString()));
}

// The price is 13 times the last upgrade cost of attribute 103, so a last cost of 200 gives 2600.
// A missing or unreadable cost and an overflowing product both give 0.
Decimal ChapterControl::GetCurExpandNeedValue() {
  std::optional<std::string> text;
  if (auto* devices = GetAttributeInfoDic().Get<Chapter::Item103>("103")) text = devices->GetLastUpgradeNeed().value;
  Decimal last;
  if (!text || !Decimal::TryParse(*text, last)) {
    engine::Log::Info("<" + text.value_or("") + "> decimal.TryParse Error！");
    last = Decimal();
  }
  Decimal price;
  if (Decimal::Multiply(Decimal(13), last, price) != DecimalStatus::Ok) price = Decimal();
  return price;
}

namespace {

// The layout is looked up by the current model id, not by soleID, so the points follow a change of
// model. Callers must handle null.
const ChapterDate::ChapterInfo* CurrentLayout(ChapterControl& chapter) {
  const ChapterDate::ChapterInfo* info = nullptr;
  if (!ConfigManager::inst().GetChapterDateItem(chapter.CurChapterModelID(), info)) {
    engine::Log::Info("获取场景配置表失败！");
    return nullptr;
  }
  return info;
}

}  // namespace

// If either the layout or the point is missing, the result is a default vector, not the last
// position read.
engine::Vector3 ChapterControl::GetStartPosition() {
  const ChapterDate::ChapterInfo* info = CurrentLayout(*this);
  const ChapterDate::PointData* points = nullptr;
  if (!info || !info->TryPointData(ChapterDate::PointType::StartPosition, points)) {
    if (info) engine::Log::Info("获取场景配置表失败！");
    return engine::Vector3{};
  }
  startPosition = points->GetPosition(0);
  return startPosition;
}

engine::Vector3 ChapterControl::GetStartDoorPosition() {
  const ChapterDate::ChapterInfo* info = CurrentLayout(*this);
  if (!info) return engine::Vector3{};
  const ChapterDate::PointData* points = nullptr;
  // When the layout exists but has no such point, the position from an earlier call is returned; a
  // missing layout gives a default vector. GetEndDoorPosition works the same way.
  if (info->TryPointData(ChapterDate::PointType::StartDoorPosition, points)) startDoorPosition = points->GetPosition(0);
  return startDoorPosition;
}

engine::Vector3 ChapterControl::GetEndDoorPosition() {
  const ChapterDate::ChapterInfo* info = CurrentLayout(*this);
  if (!info) return engine::Vector3{};
  const ChapterDate::PointData* points = nullptr;
  if (info->TryPointData(ChapterDate::PointType::EndDoorPosition, points)) endDoorPosition = points->GetPosition(0);
  return endDoorPosition;
}

// The pointer refers to this chapter's own list, which the next successful call overwrites, so
// copy it to keep it. haveEndPositions separates a list that was read, even an empty one, from one
// never read.
const std::vector<engine::Vector3>* ChapterControl::GetEndPositions() {
  const ChapterDate::ChapterInfo* info = CurrentLayout(*this);
  if (!info) return nullptr;
  const ChapterDate::PointData* points = nullptr;
  if (info->TryPointData(ChapterDate::PointType::EndPosition, points)) {
    endPositions = points->GetPositionList();
    haveEndPositions = true;
  }
  return haveEndPositions ? &endPositions : nullptr;
}

engine::Node* ChapterControl::GetTransformVending() {
  std::string path = "Parent/" + soleID + "_soda";
  // Node names use an underscore where ids have a colon: "chapter:2" gives
  // "Parent/chapter_2_soda".
  for (char& c : path)
    if (c == ':') c = '_';
  ChapterManager* manager = ChapterManager::inst();
  bool haveChapter = false;
  // Looking for the chapter before its model lets the log tell which of the two is absent. Either
  // failure also clears transformVending, so it can't keep pointing into an earlier model.
  for (const auto& [id, models] : manager->SetCacheObjDic()) haveChapter = haveChapter || id == soleID;
  if (!haveChapter) {
    engine::Log::Info("没有找到<" + soleID + ">物件");
    transformVending = nullptr;
    return nullptr;
  }
  engine::Node* model = manager->CachedModel(soleID, CurChapterModelID());
  if (!model) {
    engine::Log::Info("没有找到<" + soleID + " - " + CurChapterModelID() + ">物件");
    transformVending = nullptr;
    return nullptr;
  }
  engine::Node* node = model->Find(path);
  // A model without this child gives null and an empty reference, with no log entry.
  transformVending = node ? node->ref() : engine::Ref<engine::Node>();
  return node;
}
