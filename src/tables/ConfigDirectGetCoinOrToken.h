#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// Offers of the direct-reward slot: the kind list "ads" and the token list "diamond".
struct ConfigDirectGetCoinOrToken {
  std::string key;
  float targetValue = 0;
  float probabilityValue = 0;
  std::string moneyType;
  std::string languageKey;
  float outputTimeValue = 0;

  ASHGROVE_COLUMNS(ConfigDirectGetCoinOrToken,
      key, targetValue, probabilityValue, moneyType, languageKey, outputTimeValue)
  ASHGROVE_TABLE(ConfigDirectGetCoinOrToken)
};
