/*
 * Declares a card row tied to its student type or tutor by targetObjectID, with cardType telling
 * which of the two it is.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Collectible cards, each unlocking and levelling one student type or tutor.
struct ConfigCard {
  std::string key;
  std::string soleID;
  std::string cardType;
  std::string targetObjectID;
  std::string modelName;
  std::string foundationName;
  // The four numbers stand last and share a type, so values swapped in a row would still compile.
  std::int32_t unlockNeedValue = 0;
  std::int32_t levelUpNeedBaseValue = 0;
  std::int32_t levelUpNeedIncrement = 0;
  std::int32_t weight = 0;

  ASHGROVE_COLUMNS(ConfigCard,
      key, soleID, cardType, targetObjectID, modelName, foundationName, unlockNeedValue,
      levelUpNeedBaseValue, levelUpNeedIncrement, weight)
  ASHGROVE_TABLE(ConfigCard)
};
