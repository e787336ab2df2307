/*
 * Pins the mini game tables to the numbers the game is meant to play with: enemy, levels and
 * player. The level rows hold additions to the single enemy row, so strength is checked as the sum
 * of both tables. Rows are fetched either by full key or by prefix and number, and the level list
 * must come back in level order because one test matches positions to level numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "tables/ConfigMiniGamesCommon.h"
#include "tables/ConfigMiniGamesEnemy.h"
#include "tables/ConfigMiniGamesMainPlayer.h"

namespace {

// Prefix and number are joined with a colon, so this finds the row "enemy:1". A renamed or removed
// row would reach the enemies as a null pointer.
TEST(MiniGameTables, EnemyRowExistsBecauseEveryEnemyUsesItUnchecked) {
  const ConfigMiniGamesEnemy* enemy = ConfigMiniGamesEnemy::Tem("enemy", 1);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->soleID, "enemy:1");
  EXPECT_EQ(enemy->hpValue, 100.0f);
  EXPECT_EQ(enemy->atkValue, 10.0f);
  EXPECT_EQ(enemy->modelName, "MiniGames_enemy_1");
}

TEST(MiniGameTables, LevelsHoldTheirEnemyCountsAndStrength) {
  // Enemies in all, enemy health and attack, as the levels are meant to play.
  struct Case {
    // Health and attack are totals, not the values stored in the level row.
    int level;
    int enemies;
    float health;
    float attack;
  };
  const Case cases[] = {{1, 3, 100, 10},   {2, 10, 110, 20},  {3, 15, 110, 20},  {4, 15, 110, 20},
                        {5, 15, 110, 20},  {6, 15, 110, 20},  {7, 25, 130, 40},  {8, 25, 130, 40},
                        {9, 25, 130, 40},  {10, 25, 130, 40}, {11, 25, 130, 40}, {12, 25, 150, 60},
                        {13, 25, 150, 60}, {14, 25, 150, 60}, {15, 25, 150, 60}, {16, 25, 150, 60}};
  // Checked before the loop because each round reads the base strength through this pointer.
  const ConfigMiniGamesEnemy* enemy = ConfigMiniGamesEnemy::Tem("enemy:1");
  ASSERT_NE(enemy, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const ConfigMiniGamesCommon* row = ConfigMiniGamesCommon::Tem("miniGames", c.level);
    ASSERT_NE(row, nullptr);
    // The level total is the product of two columns, so either may change as long as the other
    // makes up for it.
    EXPECT_EQ(row->batchEnemyCount * row->createEnemyBatchCount, c.enemies);
    // For level 2 the base of 100 plus an addition of 10 gives 110, and attack 10 plus 10 gives
    // 20. Changing the enemy row therefore shifts the strength of all sixteen levels.
    EXPECT_EQ(enemy->hpValue + row->enemyHpValue, c.health);
    EXPECT_EQ(enemy->atkValue + row->enemyAtkValue, c.attack);
    // Only the introduction level starts after 1 s; every level waits 2 s after a kill but the first.
    EXPECT_EQ(row->initCreateEnemyIntervalTime, c.level == 1 ? 1 : 3);
    EXPECT_EQ(row->createEnemyIntervalTime, c.level == 1 ? 1 : 2);
  }
}

TEST(MiniGameTables, EachLevelNamesItsOwnTextsAndChapterBackground) {
  const auto rows = ConfigMiniGamesCommon::Lis("miniGames");
  // The size is fixed first, and the position in the list then supplies the expected key, index
  // and dialogue names.
  ASSERT_EQ(rows.size(), 16u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ConfigMiniGamesCommon* row = rows[i];
    const std::string n = std::to_string(i + 1);
    SCOPED_TRACE(row->key);
    EXPECT_EQ(row->key, "miniGames:" + n);
    EXPECT_EQ(row->index, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(row->soleID, row->key);
    EXPECT_EQ(row->gameStartDialogue, "gameStartDialogue_miniGames:" + n);
    EXPECT_EQ(row->gameStopDialogue, "gameStopDialogue_miniGames:" + n);
    // Strips the eight characters of "chapter:", so "chapter:2" leaves "2". That expects the
    // background MiniGames_BeckgroundItem_2, spelled as in the table, and the reward "30". A
    // shorter cell would make substr throw and fail the test.
    const std::string chapter = row->unlockChapterID.substr(std::string("chapter:").size());
    EXPECT_EQ(row->sceneName, "MiniGames_BeckgroundItem_" + chapter);
    const char* reward = chapter == "1" ? "10" : chapter == "2" ? "30" : "50";
    EXPECT_EQ(row->gameWinRewardVlalue, reward);
  }
}

TEST(MiniGameTables, UnlockProgressionPerChapter) {
  struct Case {
    int level;
    const char* chapter;
    int chapterLevel;
  };
  // Picks the levels at the chapter borders: 1 to 6 belong to chapter 1, 7 to 11 to chapter 2 and
  // 12 to 16 to chapter 3. The required chapter level starts low again with each new chapter.
  const Case cases[] = {{1, "chapter:1", 3},   {2, "chapter:1", 5},   {6, "chapter:1", 28},
                        {7, "chapter:2", 7},   {11, "chapter:2", 35}, {12, "chapter:3", 7},
                        {16, "chapter:3", 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const ConfigMiniGamesCommon* row = ConfigMiniGamesCommon::Tem("miniGames:" + std::to_string(c.level));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->unlockChapterID, c.chapter);
    EXPECT_EQ(row->unlockLevel, c.chapterLevel);
  }
  // After the last level the level number has no row; a level's prefix never takes in levels 10..16.
  EXPECT_EQ(ConfigMiniGamesCommon::Tem("miniGames", 17), nullptr);
  ASSERT_EQ(ConfigMiniGamesCommon::Lis("miniGames", 1).size(), 1u);
}

// Whole numbers of this size are exact as floats, so plain equality is enough here.
TEST(MiniGameTables, PlayerRow) {
  const ConfigMiniGamesMainPlayer* player = ConfigMiniGamesMainPlayer::Tem("player:1");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->hpValue, 1000.0f);
  EXPECT_EQ(player->atkValue, 40.0f);
  EXPECT_EQ(player->modelName, "player_1");
}

}  // namespace
