#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// The mini-game's enemy kind: base health, base attack, model.
struct ConfigMiniGamesEnemy {
  std::string key;
  std::string soleID;
  float hpValue = 0;
  float atkValue = 0;
  std::string modelName;

  ASHGROVE_COLUMNS(ConfigMiniGamesEnemy, key, soleID, hpValue, atkValue, modelName)
  ASHGROVE_TABLE(ConfigMiniGamesEnemy)
};
