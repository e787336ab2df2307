#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// The red-dot badges: the rule each follows and the image it shows.
struct ConfigRedDotSystem {
  std::string key;
  std::string soleID;
  std::string systemType;
  std::string targetValue;

  ASHGROVE_COLUMNS(ConfigRedDotSystem, key, soleID, systemType, targetValue)
  ASHGROVE_TABLE(ConfigRedDotSystem)
};
