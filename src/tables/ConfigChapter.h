/*
 * Holds one chapter as a flat row: general settings first, then four blocks for its attributes,
 * namely values, level limits, unlock levels and upgrade needs. Each block repeats the same eight
 * attribute numbers, 1 to 5 and 101 to 103, so one attribute is spread over four fields tied
 * together by the end of their names. ConfigLevel uses the same numbers in its chapter_Item
 * columns.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// One row per chapter (club location); the rows are the chapters of the game.
struct ConfigChapter {
  std::string key;
  std::string chapterID;
  std::string soleID;
  std::string unlock;
  std::int32_t completeRewardValue = 0;
  std::string unlockReward;
  std::int32_t initDeviceUnlockCount = 0;
  std::int32_t deviceMaxCount = 0;
  std::int32_t taskMaskIndex = 0;
  std::int32_t levelMax = 0;
  float offlineEarningsTime = 0;
  // Spelled the same way in the column list below; a rename has to change both.
  std::string upgredeRewardValue;
  std::string offlineEarningsValue;
  std::string iconName;
  std::string attributeIconName;
  std::string modelID;
  std::string unlockModel_Item1_NeedValue;
  std::string unlockModel_Item2_NeedValue;
  std::string unlockModel_Item3_NeedValue;
  std::string unlockModel_Item4_NeedValue;
  std::string chapter_UpgradeNeed;
  // Stands outside the block of values: only attribute 3 has a field of this kind.
  std::string time_otherValue_Ati_3;
  std::string otherValue_Ati_1;
  std::string otherValue_Ati_2;
  std::string otherValue_Ati_3;
  std::string otherValue_Ati_4;
  std::string otherValue_Ati_5;
  std::string otherValue_Ati_101;
  std::string otherValue_Ati_102;
  std::string otherValue_Ati_103;
  // The limits and unlock levels are whole numbers that start at 0, whereas the values and upgrade
  // needs are texts that start empty.
  std::int32_t maxLevel_Ati_1 = 0;
  std::int32_t maxLevel_Ati_2 = 0;
  std::int32_t maxLevel_Ati_3 = 0;
  std::int32_t maxLevel_Ati_4 = 0;
  std::int32_t maxLevel_Ati_5 = 0;
  std::int32_t maxLevel_Ati_101 = 0;
  std::int32_t maxLevel_Ati_102 = 0;
  std::int32_t maxLevel_Ati_103 = 0;
  std::int32_t unlockLevel_Ati_1 = 0;
  std::int32_t unlockLevel_Ati_2 = 0;
  std::int32_t unlockLevel_Ati_3 = 0;
  std::int32_t unlockLevel_Ati_4 = 0;
  std::int32_t unlockLevel_Ati_5 = 0;
  std::int32_t unlockLevel_Ati_101 = 0;
  std::int32_t unlockLevel_Ati_102 = 0;
  std::int32_t unlockLevel_Ati_103 = 0;
  std::string upgradeNeed_Ati_1;
  std::string upgradeNeed_Ati_2;
  std::string upgradeNeed_Ati_3;
  std::string upgradeNeed_Ati_4;
  std::string upgradeNeed_Ati_5;
  std::string upgradeNeed_Ati_101;
  std::string upgradeNeed_Ati_102;
  std::string upgradeNeed_Ati_103;

  // Names all 54 fields in the order they are declared. A new attribute needs a field in each of
  // the four blocks and its four names here.
  ASHGROVE_COLUMNS(ConfigChapter,
      key, chapterID, soleID, unlock, completeRewardValue, unlockReward, initDeviceUnlockCount,
      deviceMaxCount, taskMaskIndex, levelMax, offlineEarningsTime, upgredeRewardValue,
      offlineEarningsValue, iconName, attributeIconName, modelID, unlockModel_Item1_NeedValue,
      unlockModel_Item2_NeedValue, unlockModel_Item3_NeedValue, unlockModel_Item4_NeedValue,
      chapter_UpgradeNeed, time_otherValue_Ati_3, otherValue_Ati_1, otherValue_Ati_2,
      otherValue_Ati_3, otherValue_Ati_4, otherValue_Ati_5, otherValue_Ati_101, otherValue_Ati_102,
      otherValue_Ati_103, maxLevel_Ati_1, maxLevel_Ati_2, maxLevel_Ati_3, maxLevel_Ati_4,
      maxLevel_Ati_5, maxLevel_Ati_101, maxLevel_Ati_102, maxLevel_Ati_103, unlockLevel_Ati_1,
      unlockLevel_Ati_2, unlockLevel_Ati_3, unlockLevel_Ati_4, unlockLevel_Ati_5,
      unlockLevel_Ati_101, unlockLevel_Ati_102, unlockLevel_Ati_103, upgradeNeed_Ati_1,
      upgradeNeed_Ati_2, upgradeNeed_Ati_3, upgradeNeed_Ati_4, upgradeNeed_Ati_5,
      upgradeNeed_Ati_101, upgradeNeed_Ati_102, upgradeNeed_Ati_103)
  ASHGROVE_TABLE(ConfigChapter)
};
