#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Speech bubbles of the devices, one per exercise variant.
struct ConfigEmoji {
  std::string key;
  std::string text;
  std::string sprite;

  ASHGROVE_COLUMNS(ConfigEmoji, key, text, sprite)
  ASHGROVE_TABLE(ConfigEmoji)
};
