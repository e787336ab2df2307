#pragma once
// The one access point for reads that need more than a row lookup: texts in
// the device language, level references, chapter values by column name and
// the layout record of a chapter scene model.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/ChapterDate.h"
#include "foundation/Singleton.h"

class ConfigManager : public foundation::SingletonTemplate<ConfigManager> {
 public:
  static constexpr const char* configLevel_VariableNamePrefix = "ConfigLevel:";
  static constexpr const char* variableName_unlockLevelAti = "unlockLevel_Ati_";
  static constexpr const char* variableName_otherValueAti = "otherValue_Ati_";
  static constexpr const char* variableName_upgradeNeedAti = "upgradeNeed_Ati_";
  static constexpr const char* variableName_maxLevelAti = "maxLevel_Ati_";
  static constexpr const char* variableName_attributeIconName = "attributeIconName";
  static constexpr const char* variableName_ModelID = "modelID";
  static constexpr const char* variableName_UpgradeNeed = "chapter_UpgradeNeed";
  static constexpr const char* variableName_MaxLevel = "levelMax";
  static constexpr const char* variableName_DeviceMaxCount = "deviceMaxCount";
  static constexpr const char* variableName_InitDeviceUnlockCount = "initDeviceUnlockCount";

  // The text of `key` in the device's language (chosen at every call); the
  // key itself when no row has it; null for a null or empty key.
  std::optional<std::string> GetLanguage(const std::optional<std::string>& key);

  // Resolves a level reference ("ConfigLevel:<column>") at `level`; any other
  // cell is handed back unchanged in targetValue with the answer false.
  bool GetLevelConfigValue(std::int32_t level, const std::optional<std::string>& configKey,
                           std::optional<std::string>& targetValue);

  bool GetChapterDateItem(const std::optional<std::string>& id, const ChapterDate::ChapterInfo*& date);

  bool GetChapterAttributeIconName(const std::optional<std::string>& chapterID, std::int32_t uid,
                                   std::optional<std::string>& attributeIconName);
  bool GetChapterModelID(const std::optional<std::string>& chapterID,
                         std::optional<std::map<std::int32_t, std::string>>& modelID);
  bool GetChapterLevelMax(const std::optional<std::string>& chapterID, std::int32_t& levelMax);
  bool GetChapterInitDeviceUnlockCount(const std::optional<std::string>& chapterID, std::int32_t& initDeviceCount);
  bool GetChapterDeviceMaxCount(const std::optional<std::string>& chapterID, std::int32_t& deviceMaxCount);
  bool GetAttributeUnlockNeedLevel(const std::optional<std::string>& chapterID, std::int32_t uid, std::int32_t& needLevel);
  bool GetChapterAttributeLevelMax(const std::optional<std::string>& chapterID, std::int32_t uid, std::int32_t& levelMax);
  bool GetChapterAttributeOtherValue(const std::optional<std::string>& chapterID, std::int32_t level, std::int32_t uid,
                                     std::optional<std::string>& otherValue);
  bool GetChapterAttributeUpgradeNeed(const std::optional<std::string>& chapterID, std::int32_t level,
                                      std::int32_t uid, std::optional<std::string>& upgradeNeed);
  bool GetChapterUpgradeNeedValue(const std::optional<std::string>& chapterID, std::int32_t level,
                                  std::optional<std::string>& need);
  bool GetChapterCreateConsumerID_Random(const std::optional<std::string>& configID,
                                         const std::optional<std::string>& configKey,
                                         std::optional<std::string>& consumerID);

  // The chapter layout asset, once loaded.
  std::shared_ptr<ChapterDate> cacheChapterDate;
};
