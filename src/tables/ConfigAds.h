#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// State durations of the rewarded-ad slots, keyed by slot number.
struct ConfigAds {
  std::string key;
  std::string soleID;
  std::string adsType;
  float startTime = 0;
  float showTime = 0;
  float activeTime = 0;
  float cdTime = 0;
  float waitingTime = 0;
  float targetValue = 0;

  ASHGROVE_COLUMNS(ConfigAds,
      key, soleID, adsType, startTime, showTime, activeTime, cdTime, waitingTime, targetValue)
  ASHGROVE_TABLE(ConfigAds)
};
