/*
 * Declares the numeric table of the tutors, filled by position in BuildRows and searched by whole
 * key or key segments.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Numbers of the tutors: level cap, bonus, prices and fighter growth.
struct ConfigValueTutor {
  std::string key;
  // Counts from 1 and matches the number in the key: tutor:3 has 3.
  std::int32_t unlockIndex = 0;
  std::int32_t initLevel = 0;
  std::int32_t maxLevel = 0;
  std::string buffType;
  float buffValue_Base = 0;
  float buffValue_GrowthFactor = 0;
  float unlockNeed = 0;
  float diamondNeed_GrowthFactor = 0;
  float attackValue = 0;
  float hpValue = 0;

  ASHGROVE_COLUMNS(ConfigValueTutor,
      key, unlockIndex, initLevel, maxLevel, buffType, buffValue_Base, buffValue_GrowthFactor,
      unlockNeed, diamondNeed_GrowthFactor, attackValue, hpValue)
  ASHGROVE_TABLE(ConfigValueTutor)
};
