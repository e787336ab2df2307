/*
 * Supplies the sixteen mini-game level rows as literals, six for chapter 1 and five each for
 * chapters 2 and 3.
 */
#include "tables/ConfigMiniGamesCommon.h"

// Values are matched to the struct's members by position, so the order must follow the
// declaration. Swapping neighbours of the same type, such as the start and stop dialogues or the
// enemy health and attack, still compiles. A row cut short also compiles, with the trailing
// members taking their defaults.
std::vector<ConfigMiniGamesCommon> ConfigMiniGamesCommon::BuildRows() {
  // The number in the key is repeated in index, soleID and both dialogue keys, so a new row has to
  // change all of them together. Index starts at 1, which puts miniGames:7 at vector position 6.
  // Unlock levels rise within a chapter and start low again in the next: chapter 1 ends at 28 and
  // chapter 2 begins at 7. Reward, scene and enemy values step with the chapter, at 10, 30 and 50,
  // except that the first row has zero enemy health and attack.
  return {
      {"miniGames:1", 1, "miniGames:1", "chapter:1", 3, "gameStartDialogue_miniGames:1", "gameStopDialogue_miniGames:1", "10", "MiniGames_BeckgroundItem_1", 0.0f, 0.0f, 1, 1, 3, 1},
      {"miniGames:2", 2, "miniGames:2", "chapter:1", 5, "gameStartDialogue_miniGames:2", "gameStopDialogue_miniGames:2", "10", "MiniGames_BeckgroundItem_1", 10.0f, 10.0f, 3, 2, 5, 2},
      {"miniGames:3", 3, "miniGames:3", "chapter:1", 9, "gameStartDialogue_miniGames:3", "gameStopDialogue_miniGames:3", "10", "MiniGames_BeckgroundItem_1", 10.0f, 10.0f, 3, 2, 5, 3},
      {"miniGames:4", 4, "miniGames:4", "chapter:1", 15, "gameStartDialogue_miniGames:4", "gameStopDialogue_miniGames:4", "10", "MiniGames_BeckgroundItem_1", 10.0f, 10.0f, 3, 2, 5, 3},
      {"miniGames:5", 5, "miniGames:5", "chapter:1", 21, "gameStartDialogue_miniGames:5", "gameStopDialogue_miniGames:5", "10", "MiniGames_BeckgroundItem_1", 10.0f, 10.0f, 3, 2, 5, 3},
      {"miniGames:6", 6, "miniGames:6", "chapter:1", 28, "gameStartDialogue_miniGames:6", "gameStopDialogue_miniGames:6", "10", "MiniGames_BeckgroundItem_1", 10.0f, 10.0f, 3, 2, 5, 3},
      {"miniGames:7", 7, "miniGames:7", "chapter:2", 7, "gameStartDialogue_miniGames:7", "gameStopDialogue_miniGames:7", "30", "MiniGames_BeckgroundItem_2", 30.0f, 30.0f, 3, 2, 5, 5},
      {"miniGames:8", 8, "miniGames:8", "chapter:2", 13, "gameStartDialogue_miniGames:8", "gameStopDialogue_miniGames:8", "30", "MiniGames_BeckgroundItem_2", 30.0f, 30.0f, 3, 2, 5, 5},
      {"miniGames:9", 9, "miniGames:9", "chapter:2", 20, "gameStartDialogue_miniGames:9", "gameStopDialogue_miniGames:9", "30", "MiniGames_BeckgroundItem_2", 30.0f, 30.0f, 3, 2, 5, 5},
      {"miniGames:10", 10, "miniGames:10", "chapter:2", 27, "gameStartDialogue_miniGames:10", "gameStopDialogue_miniGames:10", "30", "MiniGames_BeckgroundItem_2", 30.0f, 30.0f, 3, 2, 5, 5},
      {"miniGames:11", 11, "miniGames:11", "chapter:2", 35, "gameStartDialogue_miniGames:11", "gameStopDialogue_miniGames:11", "30", "MiniGames_BeckgroundItem_2", 30.0f, 30.0f, 3, 2, 5, 5},
      {"miniGames:12", 12, "miniGames:12", "chapter:3", 7, "gameStartDialogue_miniGames:12", "gameStopDialogue_miniGames:12", "50", "MiniGames_BeckgroundItem_3", 50.0f, 50.0f, 3, 2, 5, 5},
      {"miniGames:13", 13, "miniGames:13", "chapter:3", 13, "gameStartDialogue_miniGames:13", "gameStopDialogue_miniGames:13", "50", "MiniGames_BeckgroundItem_3", 50.0f, 50.0f, 3, 2, 5, 5},
      {"miniGames:14", 14, "miniGames:14", "chapter:3", 20, "gameStartDialogue_miniGames:14", "gameStopDialogue_miniGames:14", "50", "MiniGames_BeckgroundItem_3", 50.0f, 50.0f, 3, 2, 5, 5},
      {"miniGames:15", 15, "miniGames:15", "chapter:3", 27, "gameStartDialogue_miniGames:15", "gameStopDialogue_miniGames:15", "50", "MiniGames_BeckgroundItem_3", 50.0f, 50.0f, 3, 2, 5, 5},
      {"miniGames:16", 16, "miniGames:16", "chapter:3", 35, "gameStartDialogue_miniGames:16", "gameStopDialogue_miniGames:16", "50", "MiniGames_BeckgroundItem_3", 50.0f, 50.0f, 3, 2, 5, 5},
  };
}
