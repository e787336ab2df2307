/*
 * Declares the wheel row and, through the two macros, its column list and its lookups by key.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Prize-wheel sectors.
struct ConfigTurntable {
  // BuildRows fills the fields by position, so their order must match its rows.
  std::string key;
  std::string soleID;
  std::int32_t areaIndex = 0;
  std::string areaType;
  float accumulateValue = 0;
  float targetValue = 0;
  std::string languageKey;
  float probabilityValue = 0;

  ASHGROVE_COLUMNS(ConfigTurntable,
      key, soleID, areaIndex, areaType, accumulateValue, targetValue, languageKey,
      probabilityValue)
  ASHGROVE_TABLE(ConfigTurntable)
};
