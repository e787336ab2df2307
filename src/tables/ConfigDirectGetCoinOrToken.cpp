/*
 * Builds the direct-reward rows: two "ads" rows with a money type, then seven "diamond" rows whose
 * targetValue climbs from 15 to 21 with an equal probabilityValue of 10.
 */
#include "tables/ConfigDirectGetCoinOrToken.h"

std::vector<ConfigDirectGetCoinOrToken> ConfigDirectGetCoinOrToken::BuildRows() {
  return {
      {"ads:1", 0.0f, 100.0f, "Coin", "64", 300.0f},
      {"ads:2", 0.0f, 0.0f, "Token", "63", 0.0f},
      {"diamond:1", 15.0f, 10.0f, "", "", 0.0f},
      {"diamond:2", 16.0f, 10.0f, "", "", 0.0f},
      {"diamond:3", 17.0f, 10.0f, "", "", 0.0f},
      {"diamond:4", 18.0f, 10.0f, "", "", 0.0f},
      {"diamond:5", 19.0f, 10.0f, "", "", 0.0f},
      {"diamond:6", 20.0f, 10.0f, "", "", 0.0f},
      {"diamond:7", 21.0f, 10.0f, "", "", 0.0f},
  };
}
