/*
 * Declares the tutor row of names, texts and paths, filled by position from BuildRows.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Tutors, in their unlock order.
struct ConfigTutor {
  std::string key;
  std::string soleID;
  std::string configID;
  bool defaultUnlock = false;
  std::string extraValueType;
  std::int32_t maxLevel = 0;
  // Text, so it needs converting before it is compared with a number.
  std::string unlockNeed;
  std::string iconName;
  std::string modelName;
  // This and the two effect fields hold texts such as ConfigLevel:tutor_upgradeNeed_Item1, not
  // amounts.
  std::string upgradeNeed;
  std::string effectItem1;
  std::string effectItem2;
  std::string positionPath;
  std::string paramLanguageKey;

  ASHGROVE_COLUMNS(ConfigTutor,
      key, soleID, configID, defaultUnlock, extraValueType, maxLevel, unlockNeed, iconName,
      modelName, upgradeNeed, effectItem1, effectItem2, positionPath, paramLanguageKey)
  ASHGROVE_TABLE(ConfigTutor)
};
