#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Per chapter: the base, growth and price numbers of each upgradable
// attribute, and the chapter's economic constants ("<name>:<chapter id>").
struct ConfigValueBase {
  std::string key;
  std::string modelType;
  std::string valueType;
  std::int32_t intiLevel = 0;
  std::int32_t maxLevel = 0;
  float baseValue = 0;
  float _a = 0;
  float needValue = 0;
  std::int32_t unlockLevel = 0;

  ASHGROVE_COLUMNS(ConfigValueBase, key, modelType, valueType, intiLevel, maxLevel, baseValue, _a, needValue, unlockLevel)
  ASHGROVE_TABLE(ConfigValueBase)
};
