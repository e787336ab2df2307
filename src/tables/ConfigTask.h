#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// The task chain of each chapter, in the order the player meets the tasks.
struct ConfigTask {
  std::string key;
  std::string soleID;
  std::string type;
  std::int32_t value = 0;
  std::string targetValue;
  std::string languageKey;
  std::string rewardValue;
  std::string rewardType;

  ASHGROVE_COLUMNS(ConfigTask, key, soleID, type, value, targetValue, languageKey, rewardValue, rewardType)
  ASHGROVE_TABLE(ConfigTask)
};
