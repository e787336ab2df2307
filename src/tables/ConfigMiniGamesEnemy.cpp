/*
 * Supplies the single enemy row, filled by position in member order.
 */
#include "tables/ConfigMiniGamesEnemy.h"

std::vector<ConfigMiniGamesEnemy> ConfigMiniGamesEnemy::BuildRows() {
  return {
      {"enemy:1", "enemy:1", 100.0f, 10.0f, "MiniGames_enemy_1"},
  };
}
