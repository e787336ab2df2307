/*
 * Declares the row type of the student numbers, looked up by actor key.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Numbers of the student types: level cap, bonus factors, prices.
struct ConfigValueStudent {
  std::string key;
  // Rows that belong to no chapter hold the word null as text, so a test for an empty string
  // doesn't find them.
  std::string chapterID;
  std::int32_t initLevel = 0;
  std::int32_t maxLevel = 0;
  float upgradeExp_GrowthFactor = 0;
  float upgradeCoin_GrowthFactor = 0;
  float unlockNeed = 0;
  float diamondNeed_GrowthFactor = 0;

  ASHGROVE_COLUMNS(ConfigValueStudent,
      key, chapterID, initLevel, maxLevel, upgradeExp_GrowthFactor, upgradeCoin_GrowthFactor,
      unlockNeed, diamondNeed_GrowthFactor)
  ASHGROVE_TABLE(ConfigValueStudent)
};
