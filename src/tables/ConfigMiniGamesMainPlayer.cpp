/*
 * Supplies the single player row, filled by position in member order.
 */
#include "tables/ConfigMiniGamesMainPlayer.h"

std::vector<ConfigMiniGamesMainPlayer> ConfigMiniGamesMainPlayer::BuildRows() {
  return {
      {"player:1", 1000.0f, 40.0f, "player_1"},
  };
}
