#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// The local reminder texts, one language.
struct MessageTemplate {
  std::string key;
  std::string Text;

  ASHGROVE_COLUMNS(MessageTemplate, key, Text)
  ASHGROVE_TABLE(MessageTemplate)
};
