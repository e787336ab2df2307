#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Every text the game shows, once per display language. Texts may hold
// placeholders {0}..{2}, colour and size tags and line breaks; readers show
// them as they are.
struct ConfigLanguage {
  std::string key;
  std::string Chinese;
  std::string English;

  ASHGROVE_COLUMNS(ConfigLanguage, key, Chinese, English)
  ASHGROVE_TABLE(ConfigLanguage)
};
