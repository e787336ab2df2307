/*
 * Builds the twelve device rows, chapters 1 to 3 with places 1 to 4, each keyed by chapter and
 * place as in device:2.3. What changes with the level is not held here: the texts beginning with
 * ConfigLevel: carry the name of a ConfigLevel column. Those columns are built for the same three
 * chapters and four places, so a further device needs its two columns there as well.
 */
#include "tables/ConfigCharges.h"

std::vector<ConfigCharges> ConfigCharges::BuildRows() {
  // The last text equals the level 1 cell of the model column: deviceModelNameItem1_1 holds
  // device_1.1a at level 1. The limit of 2 is also the last level at which the strengthening
  // columns hold a value.
  return {
      {"device:1.1", "device:1.1", "anim_1.1", 2, "ConfigLevel:deviceModelNameItem1_1", "ConfigLevel:deviceintensifyOtherValueItem1_1", "device_1.1a"},
      {"device:1.2", "device:1.2", "anim_1.2", 2, "ConfigLevel:deviceModelNameItem1_2", "ConfigLevel:deviceintensifyOtherValueItem1_2", "device_1.2a"},
      {"device:1.3", "device:1.3", "anim_1.3", 2, "ConfigLevel:deviceModelNameItem1_3", "ConfigLevel:deviceintensifyOtherValueItem1_3", "device_1.3a"},
      {"device:1.4", "device:1.4", "anim_1.4", 2, "ConfigLevel:deviceModelNameItem1_4", "ConfigLevel:deviceintensifyOtherValueItem1_4", "device_1.4a"},
      {"device:2.1", "device:2.1", "anim_2.1", 2, "ConfigLevel:deviceModelNameItem2_1", "ConfigLevel:deviceintensifyOtherValueItem2_1", "device_2.1a"},
      {"device:2.2", "device:2.2", "anim_2.2", 2, "ConfigLevel:deviceModelNameItem2_2", "ConfigLevel:deviceintensifyOtherValueItem2_2", "device_2.2a"},
      {"device:2.3", "device:2.3", "anim_2.3", 2, "ConfigLevel:deviceModelNameItem2_3", "ConfigLevel:deviceintensifyOtherValueItem2_3", "device_2.3a"},
      {"device:2.4", "device:2.4", "anim_2.4", 2, "ConfigLevel:deviceModelNameItem2_4", "ConfigLevel:deviceintensifyOtherValueItem2_4", "device_2.4a"},
      {"device:3.1", "device:3.1", "anim_3.1", 2, "ConfigLevel:deviceModelNameItem3_1", "ConfigLevel:deviceintensifyOtherValueItem3_1", "device_3.1a"},
      {"device:3.2", "device:3.2", "anim_3.2", 2, "ConfigLevel:deviceModelNameItem3_2", "ConfigLevel:deviceintensifyOtherValueItem3_2", "device_3.2a"},
      {"device:3.3", "device:3.3", "anim_3.3", 2, "ConfigLevel:deviceModelNameItem3_3", "ConfigLevel:deviceintensifyOtherValueItem3_3", "device_3.3a"},
      {"device:3.4", "device:3.4", "anim_3.4", 2, "ConfigLevel:deviceModelNameItem3_4", "ConfigLevel:deviceintensifyOtherValueItem3_4", "device_3.4a"},
  };
}
