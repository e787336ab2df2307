/*
 * Supplies the eight fixed rows behind the lookups of ConfigTurntable; iteration and prefix
 * searches return them in this order.
 */
#include "tables/ConfigTurntable.h"

std::vector<ConfigTurntable> ConfigTurntable::BuildRows() {
  // Keys count from 1 and areaIndex from 0, so turntable:8 has index 7. The last column adds up to
  // 100.
  return {
      {"turntable:1", "turntable:1", 0, "OutputUp", 10.0f, 30.0f, "turntableitem1", 12.0f},
      {"turntable:2", "turntable:2", 1, "ImmediateGet", 10.0f, 20.0f, "turntableitem2", 20.0f},
      {"turntable:3", "turntable:3", 2, "OutputUp", 10.0f, 60.0f, "turntableitem3", 18.0f},
      {"turntable:4", "turntable:4", 3, "ImmediateGet", 10.0f, 50.0f, "turntableitem4", 18.0f},
      {"turntable:5", "turntable:5", 4, "OutputUp", 10.0f, 90.0f, "turntableitem5", 10.0f},
      {"turntable:6", "turntable:6", 5, "ImmediateGet", 10.0f, 100.0f, "turntableitem6", 7.0f},
      {"turntable:7", "turntable:7", 6, "OutputUp", 10.0f, 180.0f, "turntableitem7", 5.0f},
      {"turntable:8", "turntable:8", 7, "GetPool", 10.0f, 0.0f, "turntableitem8", 10.0f},
  };
}
