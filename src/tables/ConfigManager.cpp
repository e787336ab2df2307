/*
 * Answers lookups that a table row alone can't settle, and reports the outcome through a bool and
 * an out parameter in all but the language lookup. The getters that read ConfigChapter share one
 * path: preset the out value, find the row by chapter id, have ZuHelper read a column by name, and
 * log if there is no row. Values that may vary by level take a second step through
 * GetLevelConfigValue, which follows a reference into ConfigLevel. The only state kept here is
 * cacheChapterDate, filled by the first chapter layout request that loads it.
 */
#include "tables/ConfigManager.h"

#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ZuHelper.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigLanguage.h"
#include "tables/ConfigLevel.h"

namespace {

// Null covers both an absent id and an id without a row, so the getters need a single test. An
// empty id still goes to the table lookup.
const ConfigChapter* ChapterRow(const std::optional<std::string>& chapterID) {
  return chapterID ? ConfigChapter::Tem(*chapterID) : nullptr;
}

// Lets the log helpers run with an absent id, which is printed as empty text.
std::string Id(const std::optional<std::string>& chapterID) { return chapterID.value_or(""); }

// "配置表<id>中的key<column>为空！"
void LogMissingKey(const std::optional<std::string>& chapterID, std::string_view column) {
  engine::Log::Error("配置表<" + Id(chapterID) + ">中的key<" + std::string(column) + ">为空！");
}

// Here the chapter id fills the key slot under a fixed table name, whereas LogMissingKey puts the
// id in the table slot and a column in the key slot.
void LogMissingChapter(const std::optional<std::string>& chapterID) {
  engine::Log::Error("配置表<ConfigChapter>中的key<" + Id(chapterID) + ">为空！");
}

bool IsChinese(engine::SystemLanguage language) {
  return language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified ||
         language == engine::SystemLanguage::ChineseTraditional;
}

// A level reference is a non-empty cell that begins with the prefix.
bool NeedGetConfigLevel(const std::optional<std::string>& configKey, std::string& variableName) {
  // Cleared before the test, so a false answer leaves an empty name and nothing from an earlier
  // call.
  variableName.clear();
  const std::string_view prefix = ConfigManager::configLevel_VariableNamePrefix;
  // With start position 0, rfind can match only at the front, so a prefix further inside the cell
  // doesn't make it a reference. The bare prefix does pass and yields an empty name.
  if (!configKey || configKey->empty() || configKey->rfind(prefix, 0) != 0) return false;
  // Every occurrence of the prefix goes, not only the leading one.
  const std::string& cell = *configKey;
  // Copies the text between prefixes and steps over each one. For "ConfigLevel:aConfigLevel:b" the
  // first match is at 0, the search resumes at 12, "a" is added, then "b", giving "ab".
  for (std::size_t at = 0; at < cell.size();) {
    const std::size_t found = cell.find(prefix, at);
    if (found == std::string::npos) {
      variableName.append(cell, at, std::string::npos);
      break;
    }
    variableName.append(cell, at, found - at);
    at = found + prefix.size();
  }
  return true;
}

// Builds a per-attribute column name, so prefix "maxLevel_Ati_" with uid 3 gives "maxLevel_Ati_3".
std::string AttributeColumn(const char* prefix, std::int32_t uid) { return prefix + std::to_string(uid); }

}  // namespace

std::optional<std::string> ConfigManager::GetLanguage(const std::optional<std::string>& key) {
  if (!key || key->empty()) {
    engine::Log::Error("查找字符的时候，传入的key值为空！！！！");
    return std::nullopt;
  }
  const ConfigLanguage* row = ConfigLanguage::Tem(*key);
  if (!row) return key;
  // HasCurrent is tested first because the language is read from the current engine. With no
  // engine, or with any language that isn't Chinese, the English text is returned.
  const bool chinese = engine::Engine::HasCurrent() && IsChinese(engine::Engine::Current().Language());
  return chinese ? row->Chinese : row->English;
}

bool ConfigManager::GetLevelConfigValue(std::int32_t level, const std::optional<std::string>& configKey,
                                        std::optional<std::string>& targetValue) {
  const std::optional<std::string> cell = configKey;  // the caller may pass its out value as the cell
  // Set before any test, so both failure paths below still hand the original cell back. False
  // therefore also covers a plain cell: "25" comes back as "25" with the answer false, and callers
  // must not read that as a missing value.
  targetValue = cell;
  std::string variableName;
  if (!NeedGetConfigLevel(cell, variableName)) return false;
  // Level 7 looks up the row "level:7". A level outside the table gives null, which is logged
  // below with the column that was wanted.
  const ConfigLevel* row = ConfigLevel::Tem("level:" + std::to_string(level));
  if (row) return ZuHelper::GetVariableValue(row, variableName, targetValue);
  engine::Log::Error("配置表<ConfigLevel>中的变量名<" + variableName + ">为空！");
  return false;
}

// The pointer is nulled first, so a caller sees null when the id is empty or the layout can't be
// loaded.
bool ConfigManager::GetChapterDateItem(const std::optional<std::string>& id, const ChapterDate::ChapterInfo*& date) {
  date = nullptr;
  if (!id || id->empty()) {
    engine::Log::Info("get chapter date item failed  !!! because chapter id is null !");
    return false;
  }
  // The load runs only while the cache is empty, and later calls reuse the loaded object.
  if (!cacheChapterDate && !LoadAssetManager::inst().GetChapterDate(cacheChapterDate)) {
    cacheChapterDate = nullptr;  // tried again at the next call
    engine::Log::Info("id: " + *id + " get chapter date item failed  !!!");
    return false;
  }
  if (cacheChapterDate->GetDateItem(id, date)) return true;
  engine::Log::Info("get chapter datet item failed !!!");
  return false;
}

// The attribute number is ignored: the icon name comes from one column for the whole chapter.
bool ConfigManager::GetChapterAttributeIconName(const std::optional<std::string>& chapterID, std::int32_t,
                                                std::optional<std::string>& attributeIconName) {
  attributeIconName = std::nullopt;
  if (const ConfigChapter* row = ChapterRow(chapterID))
    return ZuHelper::GetVariableValue(row, variableName_attributeIconName, attributeIconName);
  LogMissingKey(chapterID, variableName_attributeIconName);
  return false;
}

bool ConfigManager::GetChapterModelID(const std::optional<std::string>& chapterID,
                                      std::optional<std::map<std::int32_t, std::string>>& modelID) {
  modelID = std::nullopt;
  if (const ConfigChapter* row = ChapterRow(chapterID)) {
    std::optional<std::string> text;
    // A missing row and a failed column read both fall through to the log line. Once the text is
    // read, the result of parsing it into the map is returned directly, without a log entry here.
    if (ZuHelper::GetVariableValue(row, variableName_ModelID, text)) return ZuHelper::TryStringToStringDic(text, modelID);
  }
  LogMissingKey(chapterID, variableName_ModelID);
  return false;
}

// The preset 1 is what the caller keeps when the chapter has no row. If the row exists, the answer
// is whatever the column read reports, and nothing is logged here.
bool ConfigManager::GetChapterLevelMax(const std::optional<std::string>& chapterID, std::int32_t& levelMax) {
  levelMax = 1;
  if (const ConfigChapter* row = ChapterRow(chapterID))
    return ZuHelper::GetVariableValue(row, variableName_MaxLevel, levelMax);
  LogMissingKey(chapterID, variableName_MaxLevel);
  return false;
}

bool ConfigManager::GetChapterInitDeviceUnlockCount(const std::optional<std::string>& chapterID,
                                                    std::int32_t& initDeviceCount) {
  initDeviceCount = 1;
  if (const ConfigChapter* row = ChapterRow(chapterID))
    return ZuHelper::GetVariableValue(row, variableName_InitDeviceUnlockCount, initDeviceCount);
  LogMissingKey(chapterID, variableName_InitDeviceUnlockCount);
  return false;
}

bool ConfigManager::GetChapterDeviceMaxCount(const std::optional<std::string>& chapterID,
                                             std::int32_t& deviceMaxCount) {
  deviceMaxCount = 1;
  if (const ConfigChapter* row = ChapterRow(chapterID))
    return ZuHelper::GetVariableValue(row, variableName_DeviceMaxCount, deviceMaxCount);
  LogMissingKey(chapterID, variableName_DeviceMaxCount);
  return false;
}

// Only a missing row reaches the log, which is why it names the chapter and not the column.
bool ConfigManager::GetAttributeUnlockNeedLevel(const std::optional<std::string>& chapterID, std::int32_t uid,
                                                std::int32_t& needLevel) {
  needLevel = 1;
  if (const ConfigChapter* row = ChapterRow(chapterID))
    return ZuHelper::GetVariableValue(row, AttributeColumn(variableName_unlockLevelAti, uid), needLevel);
  LogMissingChapter(chapterID);
  return false;
}

bool ConfigManager::GetChapterAttributeLevelMax(const std::optional<std::string>& chapterID, std::int32_t uid,
                                                std::int32_t& levelMax) {
  // The preset is 0 here, unlike the 1 used by the other integer getters, so a missing chapter
  // gives a maximum of 0.
  levelMax = 0;
  if (const ConfigChapter* row = ChapterRow(chapterID))
    return ZuHelper::GetVariableValue(row, AttributeColumn(variableName_maxLevelAti, uid), levelMax);
  LogMissingKey(chapterID, variableName_maxLevelAti);
  return false;
}

// Reads the attribute's cell from the chapter row, then resolves it at the given level if it is a
// reference. A literal cell ends with the value filled in and the answer false, as
// GetLevelConfigValue defines it.
bool ConfigManager::GetChapterAttributeOtherValue(const std::optional<std::string>& chapterID, std::int32_t level,
                                                  std::int32_t uid, std::optional<std::string>& otherValue) {
  otherValue = "0";
  if (const ConfigChapter* row = ChapterRow(chapterID)) {
    // otherValue goes in as both the cell and the target. This relies on GetLevelConfigValue
    // copying the cell before it writes the target.
    if (ZuHelper::GetVariableValue(row, AttributeColumn(variableName_otherValueAti, uid), otherValue))
      return GetLevelConfigValue(level, otherValue, otherValue);
  }
  LogMissingChapter(chapterID);
  return false;
}

// Follows the same two steps as GetChapterAttributeOtherValue, including the false answer for a
// literal cell. Without a chapter row the caller is left with "0".
bool ConfigManager::GetChapterAttributeUpgradeNeed(const std::optional<std::string>& chapterID, std::int32_t level,
                                                   std::int32_t uid, std::optional<std::string>& upgradeNeed) {
  upgradeNeed = "0";
  if (const ConfigChapter* row = ChapterRow(chapterID)) {
    if (ZuHelper::GetVariableValue(row, AttributeColumn(variableName_upgradeNeedAti, uid), upgradeNeed))
      return GetLevelConfigValue(level, upgradeNeed, upgradeNeed);
  }
  LogMissingKey(chapterID, "upgradeNeed");
  return false;
}

bool ConfigManager::GetChapterUpgradeNeedValue(const std::optional<std::string>& chapterID, std::int32_t level,
                                               std::optional<std::string>& need) {
  // Null is the preset here, not "0", so a caller can tell a missing chapter from a cost of zero.
  need = std::nullopt;
  if (const ConfigChapter* row = ChapterRow(chapterID)) {
    if (ZuHelper::GetVariableValue(row, variableName_UpgradeNeed, need)) return GetLevelConfigValue(level, need, need);
  }
  LogMissingKey(chapterID, variableName_UpgradeNeed);
  return false;
}

bool ConfigManager::GetChapterCreateConsumerID_Random(const std::optional<std::string>&,
                                                      const std::optional<std::string>&,
                                                      std::optional<std::string>& consumerID) {
  // The result is fixed, whatever ids are passed in.
  consumerID = "actor:1";
  return true;
}
