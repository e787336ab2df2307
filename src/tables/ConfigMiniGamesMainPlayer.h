#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Player values of the mini-game; the fighters come from the tutors instead.
struct ConfigMiniGamesMainPlayer {
  std::string key;
  float hpValue = 0;
  float atkValue = 0;
  std::string modelName;

  ASHGROVE_COLUMNS(ConfigMiniGamesMainPlayer, key, hpValue, atkValue, modelName)
  ASHGROVE_TABLE(ConfigMiniGamesMainPlayer)
};
