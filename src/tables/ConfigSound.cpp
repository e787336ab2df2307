/*
 * Supplies the sound rows, filled by position. Each clip name repeats the key after "Common:",
 * only "bg" loops, and getCoin names itself as its mutex sound.
 */
#include "tables/ConfigSound.h"

std::vector<ConfigSound> ConfigSound::BuildRows() {
  return {
      {"Common:button", "", "", "button", 0.0f, false, 1.0f},
      {"Common:bg", "", "", "bg", 0.0f, true, 1.0f},
      {"Common:getCoin", "Common:getCoin", "", "getCoin", 0.0f, false, 0.7f},
      {"Common:attack", "", "", "attack", 0.0f, false, 1.0f},
      {"Common:hit", "", "", "hit", 0.0f, false, 1.0f},
      {"Common:sound_eggmachine01", "", "", "sound_eggmachine01", 0.0f, false, 1.0f},
  };
}
