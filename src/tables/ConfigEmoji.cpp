/*
 * Builds the speech bubble rows in nested loops over chapter, device place and variant, deriving
 * key, text and sprite name from the three counters.
 */
#include "tables/ConfigEmoji.h"

#include <cstdint>
#include <string>

// Three bubbles per device place: chapter 1 has pictures 01..12, chapters 2
// and 3 share 13..24.
std::vector<ConfigEmoji> ConfigEmoji::BuildRows() {
  std::vector<ConfigEmoji> rows;
  rows.reserve(36);
  for (std::int32_t c = 1; c <= 3; ++c) {
    for (std::int32_t s = 1; s <= 4; ++s) {
      for (std::int32_t v = 1; v <= 3; ++v) {
        const std::string place = std::to_string(c) + "." + std::to_string(s);
        // Place 2.3 with variant 2 gives 12 + 3 x 2 + 2 = 20, and so does place 3.3.
        const std::int32_t picture = (c == 1 ? 0 : 12) + 3 * (s - 1) + v;
        std::string sprite = "emoji";
        if (picture < 10) sprite += '0';
        sprite += std::to_string(picture);
        rows.push_back({"device:" + place + ":" + std::to_string(v), "Eonji" + place + "." + std::to_string(v),
                        std::move(sprite)});
      }
    }
  }
  return rows;
}
