/*
 * Builds the four ad slot rows; the numbers in each follow the header's field order from startTime
 * to targetValue.
 */
#include "tables/ConfigAds.h"

std::vector<ConfigAds> ConfigAds::BuildRows() {
  return {
      {"ads:1", "ads:1", "GiftBag", 0.0f, 0.0f, 0.0f, 86400.0f, 0.0f, 50.0f},
      {"ads:2", "ads:2", "DirectGetCoinOrToken", 30.0f, 86400.0f, 0.0f, 60.0f, 60.0f, 0.0f},
      {"ads:3", "ads:3", "SpeedUp", 60.0f, 86400.0f, 90.0f, 90.0f, 120.0f, 0.0f},
      {"ads:4", "ads:4", "ExpUp", 60.0f, 86400.0f, 90.0f, 90.0f, 120.0f, 0.0f},
  };
}
