#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Achievement tiers, grouped by kind; the tiers of a kind are claimed in table order.
struct ConfigAchievement {
  std::string key;
  std::string soleID;
  std::string type;
  std::int32_t value = 0;
  std::string targetValue;
  std::string languageKey;
  std::string rewardValue;
  std::string rewardType;

  ASHGROVE_COLUMNS(ConfigAchievement,
      key, soleID, type, value, targetValue, languageKey, rewardValue, rewardType)
  ASHGROVE_TABLE(ConfigAchievement)
};
