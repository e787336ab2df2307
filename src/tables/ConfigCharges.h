/*
 * Declares the device row, which mixes plain values with texts that name ConfigLevel columns.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Training device places, four per chapter.
struct ConfigCharges {
  std::string key;
  std::string soleID;
  std::string animationName;
  std::int32_t intensifyLevelMax = 0;
  // Holds a column reference, while defaultModelName holds a model name itself.
  std::string modelName;
  std::string intensifyOtherValue;
  std::string defaultModelName;

  ASHGROVE_COLUMNS(ConfigCharges,
      key, soleID, animationName, intensifyLevelMax, modelName, intensifyOtherValue,
      defaultModelName)
  ASHGROVE_TABLE(ConfigCharges)
};
