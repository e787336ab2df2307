/*
 * Supplies the four fixed tutor rows, handed to the table once on first use; their order here is
 * the order of iteration.
 */
#include "tables/ConfigTutor.h"

std::vector<ConfigTutor> ConfigTutor::BuildRows() {
  // The level cap and the unlock price also stand in ConfigValueTutor, for tutor:1 as 30 and 50 in
  // both. A change to either has to be made in both tables to keep them equal.
  return {
      {"tutor:1", "tutor:1", "config:1", false, "OffLineOutput", 30, "50", "especialIcon_01", "especial_1", "ConfigLevel:tutor_upgradeNeed_Item1", "ConfigLevel:tutor_effectItem1_Item1", "ConfigLevel:tutor_effectItem2_Item1", "Parent/Tutors/especial_1", "tutor:1Param"},
      {"tutor:2", "tutor:2", "config:2", false, "VendingOutput", 10, "100", "especialIcon_02", "especial_2", "ConfigLevel:tutor_upgradeNeed_Item2", "ConfigLevel:tutor_effectItem1_Item2", "ConfigLevel:tutor_effectItem2_Item2", "Parent/Tutors/especial_2", "tutor:2Param"},
      {"tutor:3", "tutor:3", "config:3", false, "UseDeviceTime", 10, "200", "especialIcon_03", "especial_3", "ConfigLevel:tutor_upgradeNeed_Item3", "ConfigLevel:tutor_effectItem1_Item3", "ConfigLevel:tutor_effectItem2_Item3", "Parent/Tutors/especial_3", "tutor:3Param"},
      {"tutor:4", "tutor:4", "config:4", false, "ConsumerOutput", 10, "200", "especialIcon_04", "especial_4", "ConfigLevel:tutor_upgradeNeed_Item3", "ConfigLevel:tutor_effectItem1_Item3", "ConfigLevel:tutor_effectItem2_Item4", "Parent/Tutors/especial_4", "tutor:4Param"},
  };
}
