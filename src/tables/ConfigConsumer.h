/*
 * Declares the student type row, which joins fixed settings with texts that point to ConfigLevel
 * columns.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Student types; the table order is the roster order.
struct ConfigConsumer {
  std::string key;
  std::string soleID;
  std::string configID;
  std::string iconName;
  std::int32_t maxLevel = 0;
  bool defaultUnlock = false;
  std::string unlockCondition;
  // A text although the rows put a number in it, unlike maxLevel.
  std::string unlockNeedValue;
  std::string modelName;
  // This field and the next three hold column references, not amounts.
  std::string output;
  std::string upgradeNeed;
  std::string effectItem1;
  std::string effectItem2;
  std::string paramLanguageKey;

  ASHGROVE_COLUMNS(ConfigConsumer,
      key, soleID, configID, iconName, maxLevel, defaultUnlock, unlockCondition, unlockNeedValue,
      modelName, output, upgradeNeed, effectItem1, effectItem2, paramLanguageKey)
  ASHGROVE_TABLE(ConfigConsumer)
};
