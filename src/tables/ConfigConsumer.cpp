/*
 * Builds the eight student type rows, whose texts are numbered alike: type 3 has actor:3,
 * config:3, actorIcon_03 and columns ending in _Item3. What depends on the level is given as the
 * name of a ConfigLevel column after ConfigLevel:, one each for output, upgrade need and the two
 * effects. The first two types are unlocked by default; the chapter condition is chapter 1 for
 * types 1 to 4, chapter 2 for 5 and 6, and chapter 3 for 7 and 8.
 */
#include "tables/ConfigConsumer.h"

std::vector<ConfigConsumer> ConfigConsumer::BuildRows() {
  // The limit of 20 is also where the two effect columns in ConfigLevel end, so a higher limit
  // here would reach levels whose cells are empty there.
  return {
      {"actor:1", "actor:1", "config:1", "actorIcon_01", 20, true, "chapter:1", "25", "actor_1", "ConfigLevel:consumer_Output_Item1", "ConfigLevel:consumer_UpgradeNeed_Item1", "ConfigLevel:consumer_effectItem1_Item1", "ConfigLevel:consumer_effectItem2_Item1", "actor:1Param"},
      {"actor:2", "actor:2", "config:2", "actorIcon_02", 20, true, "chapter:1", "25", "actor_2", "ConfigLevel:consumer_Output_Item2", "ConfigLevel:consumer_UpgradeNeed_Item2", "ConfigLevel:consumer_effectItem1_Item2", "ConfigLevel:consumer_effectItem2_Item2", "actor:2Param"},
      {"actor:3", "actor:3", "config:3", "actorIcon_03", 20, false, "chapter:1", "25", "actor_3", "ConfigLevel:consumer_Output_Item3", "ConfigLevel:consumer_UpgradeNeed_Item3", "ConfigLevel:consumer_effectItem1_Item3", "ConfigLevel:consumer_effectItem2_Item3", "actor:3Param"},
      {"actor:4", "actor:4", "config:4", "actorIcon_04", 20, false, "chapter:1", "25", "actor_4", "ConfigLevel:consumer_Output_Item4", "ConfigLevel:consumer_UpgradeNeed_Item4", "ConfigLevel:consumer_effectItem1_Item4", "ConfigLevel:consumer_effectItem2_Item4", "actor:4Param"},
      {"actor:5", "actor:5", "config:5", "actorIcon_05", 20, false, "chapter:2", "25", "actor_5", "ConfigLevel:consumer_Output_Item5", "ConfigLevel:consumer_UpgradeNeed_Item5", "ConfigLevel:consumer_effectItem1_Item5", "ConfigLevel:consumer_effectItem2_Item5", "actor:5Param"},
      {"actor:6", "actor:6", "config:6", "actorIcon_06", 20, false, "chapter:2", "25", "actor_6", "ConfigLevel:consumer_Output_Item6", "ConfigLevel:consumer_UpgradeNeed_Item6", "ConfigLevel:consumer_effectItem1_Item6", "ConfigLevel:consumer_effectItem2_Item6", "actor:6Param"},
      {"actor:7", "actor:7", "config:7", "actorIcon_07", 20, false, "chapter:3", "25", "actor_7", "ConfigLevel:consumer_Output_Item7", "ConfigLevel:consumer_UpgradeNeed_Item7", "ConfigLevel:consumer_effectItem1_Item7", "ConfigLevel:consumer_effectItem2_Item7", "actor:7Param"},
      {"actor:8", "actor:8", "config:8", "actorIcon_08", 20, false, "chapter:3", "25", "actor_8", "ConfigLevel:consumer_Output_Item8", "ConfigLevel:consumer_UpgradeNeed_Item8", "ConfigLevel:consumer_effectItem1_Item8", "ConfigLevel:consumer_effectItem2_Item8", "actor:8Param"},
  };
}
