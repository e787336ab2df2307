/*
 * Declares the row type for mini-game levels and exposes its members as named columns.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// The levels of the fighting mini-game, in play order.
struct ConfigMiniGamesCommon {
  std::string key;
  std::int32_t index = 0;
  std::string soleID;
  std::string unlockChapterID;
  // Counted within unlockChapterID, so the two are read as a pair.
  std::int32_t unlockLevel = 0;
  std::string gameStartDialogue;
  std::string gameStopDialogue;
  // Held as text, unlike the numeric enemy values.
  std::string gameWinRewardVlalue;
  std::string sceneName;
  float enemyHpValue = 0;
  float enemyAtkValue = 0;
  std::int32_t initCreateEnemyIntervalTime = 0;
  std::int32_t createEnemyIntervalTime = 0;
  std::int32_t batchEnemyCount = 0;
  std::int32_t createEnemyBatchCount = 0;

  // Names the members in declaration order; a new member belongs here and in BuildRows.
  ASHGROVE_COLUMNS(ConfigMiniGamesCommon,
      key, index, soleID, unlockChapterID, unlockLevel, gameStartDialogue, gameStopDialogue,
      gameWinRewardVlalue, sceneName, enemyHpValue, enemyAtkValue, initCreateEnemyIntervalTime,
      createEnemyIntervalTime, batchEnemyCount, createEnemyBatchCount)
  ASHGROVE_TABLE(ConfigMiniGamesCommon)
};
